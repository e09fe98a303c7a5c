#pragma once
// A body that can move by velocity and forces, on top of being placed by its transform. Gravity is
// always zero and bodies never sleep. Colliders on its object and on its children (down to the next
// Rigidbody2D) move with it, and a contact needs a Rigidbody2D on at least one side.
//
// Units: mass in the game's mass units (default 1), velocity in world units per second. linearDrag
// slows the body each step by the factor 1 / (1 + linearDrag · step), as in Box2D's damping.
// While disabled (or its object inactive) the body is out of the world: its colliders count as
// static, and the velocity is kept for when it comes back.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class Rigidbody2D : public Component {
public:
    // The time over which AddForce acts: the fixed physics step the game's forces are tuned for.
    static constexpr float kForceStep = 0.02f;

    float mass = 1.f;
    float linearDrag = 0.f;

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // A one-off push: the force acts for one step of kForceStep seconds, so at the next physics step
    // that moves time the velocity changes by force · kForceStep / mass. We chose a fixed step over the
    // frame's own step so that a push is as strong at 30 as at 120 frames per second. Forces added in
    // one frame add up; one added while time is halted (time scale 0) waits until time runs again; one
    // added while the body is out of the world is dropped.
    void AddForce(Vector2 force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    int physicsSlot_ = -1;     // index in the physics world's table while the body is in the world
    Vector2 velocity_{};       // the velocity while out of the world
    Vector2 pendingForce_{};   // sum of the forces added since the last step that moved time
};

}  // namespace platform
