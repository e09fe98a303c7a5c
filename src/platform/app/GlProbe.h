#pragma once
// Asks which OpenGL the display would give (its GL_RENDERER string, "llvmpipe (LLVM 15.0.6, 256
// bits)", "Mesa Intel(R) UHD Graphics 620 …") without loading OpenGL into this process.
//
// Loading Mesa's CPU rasteriser costs some 60 MB of resident memory that stays for the life of
// the process, even after its context is gone, so the question is asked in a short-lived child
// process (forked before this process has touched the display) that answers through a pipe.
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace platform {

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU
// (Mesa's llvmpipe, softpipe, swrast).
bool IsCpuOnlyGl(std::string_view glRenderer);

// GL_RENDERER of an SDL renderer's OpenGL context; "" when it is not an OpenGL renderer.
std::string CurrentGlRenderer(SDL_Renderer* renderer);

// The renderer string, "" when the display has no OpenGL, nullopt when the child could not be
// asked (no fork, no answer within `timeoutMs`). Call before SDL's video is started here.
std::optional<std::string> ProbeGlRenderer(int timeoutMs = 3000);

}  // namespace platform
