#pragma once
// Base of the 2D colliders: the shape an object occupies for trigger contacts and queries.
//
// Conventions, for every collider:
//  - Sizes are in the object's own units; the transform's lossy scale applies (a box per axis, a
//    circle by the larger of |x| and |y|). `offset` moves the shape's centre in the object's frame
//    (so it is scaled and turned with the object).
//  - A collider moves with the nearest enabled Rigidbody2D on its object or a parent
//    (`attachedRigidbody()`); without one it is static, which here still means "placed by its
//    transform": static colliders may be moved every frame.
//  - It takes part in contacts and queries only while it is enabled and its object is active: its
//    shape enters the physics world in OnEnable and leaves it in OnDisable.
//  - Every shape is a sensor: colliders never push one another. `isTrigger` is kept for game code
//    that asks, but a collider that is not a trigger gets the same contacts as one that is.
#include "platform/math/Vector2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    bool isTrigger = false;
    // The shape's centre in the object's frame.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) {
        if (!(offset == offset_)) ++shapeChanges_;
        offset_ = offset;
    }
    // Counts every change of any collider's offset or size, so that the physics world can tell in
    // one comparison (with Transform::changeCount) that no shape needs rebuilding before a query.
    static uint64_t shapeChangeCount() { return shapeChanges_; }

    Shape shape() const { return shape_; }
    // The body this collider moves with, or nullptr when it is static.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape as the transform stands now (also while disabled).
    virtual Bounds2D bounds() const = 0;
    // The shape's centre in world units as the transform stands now.
    Vector2 worldCenter() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    explicit Collider2D(Shape shape) : shape_(shape) {}
    static inline uint64_t shapeChanges_ = 0;

private:
    friend class PhysicsWorld;
    Shape shape_;
    Vector2 offset_{};
    int physicsSlot_ = -1;  // index in the physics world's table while the shape is in the world
};

}  // namespace platform
