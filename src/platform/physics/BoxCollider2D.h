#pragma once
// A rectangle collider: `size` (width, height) in the object's units, centred on `offset` and
// turned with the object. See Collider2D for scale, bodies and the sensor convention.
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}

    Vector2 size{1.f, 1.f};

    // Half width and half height in world units (scale applied).
    Vector2 worldHalfExtents() const;
    Bounds2D bounds() const override;
};

}  // namespace platform
