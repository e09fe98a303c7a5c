/*
 * Runs a table of renderer strings through IsCpuOnlyGl and compares each verdict with the expected
 * one.
 */
#include "platform/app/GlProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

// GL_RENDERER strings as Mesa and real drivers report them: only CPU rasterisers count.
TEST(GlProbe, KnowsAnOpenGlThatDrawsOnTheCpu) {
    struct Case {
        std::string glRenderer;
        bool cpu;
    };
    // The AMD entry mentions LLVM yet counts as hardware, so matching "LLVM" alone would misjudge
    // it; an empty string is not taken for a CPU renderer.
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCpuOnlyGl(c.glRenderer), c.cpu) << c.glRenderer;
}
