#pragma once
// A rectangle collider: `size` (width, height) in the object's units, centred on `offset` and
// turned with the object. See Collider2D for scale, bodies and the sensor convention.
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}

    // Width and height.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) {
        if (!(size == size_)) ++shapeChanges_;
        size_ = size;
    }

    // Half width and half height in world units (scale applied).
    Vector2 worldHalfExtents() const;
    Bounds2D bounds() const override;

private:
    friend class PhysicsWorld;
    Vector2 size_{1.f, 1.f};
};

}  // namespace platform
