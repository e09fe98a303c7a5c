#pragma once
// A circle collider: `radius` in the object's units (scaled by the larger of |x| and |y| scale),
// centred on `offset`. See Collider2D for bodies and the sensor convention.
#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}

    float radius() const { return radius_; }
    void SetRadius(float radius) {
        if (radius != radius_) ++shapeChanges_;
        radius_ = radius;
    }

    // The radius in world units (scale applied).
    float worldRadius() const;
    Bounds2D bounds() const override;

private:
    friend class PhysicsWorld;
    float radius_ = 0.5f;
};

}  // namespace platform
