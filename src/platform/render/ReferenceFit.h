#pragma once
// How the 1080 × 1920 portrait reference picture meets a screen of any size. One scale (screen
// pixels per reference pixel) serves both directions: it matches the width (1080 reference pixels
// across), unless that would leave fewer than kMinHeight reference pixels from top to bottom, and
// then it matches that height. So a phone of any length is laid out 1080 wide and uses all of its
// height, and a landscape window is laid out 1440 high: its interface and text stay big enough to
// read (at 800 × 600 one reference pixel is 0.42 screen pixels, where fitting all 1920 would give
// 0.31).
// The reference picture sits centred; the interface's canvas is the whole screen around it (at
// least 1080 wide and 1440 high), so what is anchored to an edge sits at that edge of the screen.
// Pointer positions reach the game in reference pixels through this mapping; positions outside
// the reference picture map outside 0 … 1080 × 0 … 1920.
#include "platform/math/Vector2.h"

#include <algorithm>

namespace platform {

struct ReferenceFit {
    static constexpr Vector2 kReference{1080.f, 1920.f};
    static constexpr float kMinHeight = 1440.f;

    float scale = 1.f;   // screen pixels per reference pixel
    Vector2 offset{};    // screen position of the reference picture's top-left corner

    static ReferenceFit For(Vector2 screen) {
        ReferenceFit fit;
        if (screen.x <= 0.f || screen.y <= 0.f) return fit;
        fit.scale = std::min(screen.x / kReference.x, screen.y / kMinHeight);
        fit.offset = {(screen.x - kReference.x * fit.scale) * 0.5f, (screen.y - kReference.y * fit.scale) * 0.5f};
        return fit;
    }
    Vector2 ToReference(Vector2 screen) const { return (screen - offset) / scale; }
    Vector2 ToScreen(Vector2 reference) const { return offset + reference * scale; }
};

}  // namespace platform
