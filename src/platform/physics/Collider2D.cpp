/*
 * Places a collider's centre in the world and ties its enabled state to its registration with the
 * physics world, which also answers which body moves it.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace platform {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!Engine::HasCurrent()) return nullptr;
    auto* world = Engine::Current().FindModule<PhysicsWorld>();
    return world ? world->AttachedRigidbody(*this) : nullptr;
}

Vector2 Collider2D::worldCenter() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // Scaling precedes turning: offset (1, 0), scale 2 and 90 degrees at (5, 5) give (5, 7).
    Vector2 local{offset_.x * scale.x, offset_.y * scale.y};
    float r = t.rotation() * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vector2 p = t.position();
    return {p.x + local.x * c - local.y * s, p.y + local.x * s + local.y * c};
}

void Collider2D::OnEnable() { Engine::Current().Module<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
    // Without a physics world there is nothing to leave, so this does nothing.
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->RemoveCollider(*this);
}

// Destroying a collider always disables it first; this covers nothing more than a shape that
// somehow outlived its OnDisable.
void Collider2D::OnDestroy() { OnDisable(); }

}  // namespace platform
