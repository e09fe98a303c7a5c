/*
 * Reads and writes velocity through the physics world while the body holds a slot there, and
 * through its own stored copy otherwise.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace platform {

Vector2 Rigidbody2D::velocity() const {
    if (physicsSlot_ >= 0 && Engine::HasCurrent())
        if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) return world->Velocity(*this);
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Stored in every case, so velocity() still has an answer without a slot, engine or world.
    velocity_ = velocity;
    if (physicsSlot_ >= 0 && Engine::HasCurrent())
        if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->SetVelocity(*this, velocity);
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (physicsSlot_ < 0) return;
    // Two pushes of (10, 0) before a step sum to (20, 0), which StepPhysics applies as an impulse
    // of (0.4, 0).
    pendingForce_ += force;
}

void Rigidbody2D::OnEnable() { Engine::Current().Module<PhysicsWorld>().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() {
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->RemoveRigidbody(*this);
    // Otherwise a push still waiting would act after the body is enabled again.
    pendingForce_ = {};
}

}  // namespace platform
