#pragma once
// What a ray or circle cast hit. `if (hit)` tells whether it hit anything. The collider pointer is
// valid within the current call only: keep a Ref<Collider2D> to hold on to it across frames.
#include "platform/math/Vector2.h"

namespace platform {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};     // where the cast touched the collider (world units)
    Vector2 normal{};    // unit normal of the collider's surface at that point, facing the caster
    float distance = 0.f;  // how far the cast travelled before touching
    float fraction = 0.f;  // distance as a fraction of the cast's length (0 … 1)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
