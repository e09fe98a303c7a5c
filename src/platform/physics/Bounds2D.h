#pragma once
// An axis-aligned box in world units (y up), as the bounds of a collider.
#include "platform/math/Vector2.h"

namespace platform {

struct Bounds2D {
    Vector2 min{};
    Vector2 max{};

    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    constexpr Vector2 size() const { return max - min; }
    constexpr Vector2 extents() const { return (max - min) * 0.5f; }
    // Points on the edge count as inside.
    constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace platform
