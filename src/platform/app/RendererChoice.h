#pragma once
// Which SDL renderer a window draws with. Automatic takes the accelerated one unless its OpenGL
// turns out to draw on the CPU (Mesa's llvmpipe, softpipe or swrast on a machine without a GPU),
// where SDL's own software renderer costs a fraction of the CPU time and memory.
#include <optional>
#include <string_view>

namespace platform {

enum class RendererChoice { Automatic, Software, Accelerated };

// "software" / "accelerated" (for --renderer); nullopt for anything else.
inline std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    if (name == "software") return RendererChoice::Software;
    if (name == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

}  // namespace platform
