#pragma once
// The 1080 × 1920 portrait reference picture fitted into a screen of any size: scaled uniformly
// until it touches two sides, centred, with bars on the other two (letterboxed). Pointer
// positions reach the game in reference pixels through this mapping; positions outside the
// fitted picture map outside 0 … 1080 × 0 … 1920.
#include "platform/math/Vector2.h"

#include <algorithm>

namespace platform {

struct ReferenceFit {
    static constexpr Vector2 kReference{1080.f, 1920.f};

    float scale = 1.f;   // screen pixels per reference pixel
    Vector2 offset{};    // screen position of the reference picture's top-left corner

    static ReferenceFit For(Vector2 screen) {
        ReferenceFit fit;
        if (screen.x <= 0.f || screen.y <= 0.f) return fit;
        fit.scale = std::min(screen.x / kReference.x, screen.y / kReference.y);
        fit.offset = {(screen.x - kReference.x * fit.scale) * 0.5f, (screen.y - kReference.y * fit.scale) * 0.5f};
        return fit;
    }
    Vector2 ToReference(Vector2 screen) const { return (screen - offset) / scale; }
    Vector2 ToScreen(Vector2 reference) const { return offset + reference * scale; }
};

}  // namespace platform
