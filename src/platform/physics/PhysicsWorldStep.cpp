#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

// The world's frame: keeping Box2D in step with the transforms, then the step and its contacts.

namespace platform {
namespace {
using physics_detail::Finite;
using physics_detail::PlaceableAt;
// Long frames are cut into steps of at most this length: Box2D caps how far a body may travel in one
// step (b2_maxTranslation), which would otherwise slow fast bodies down after a stall.
constexpr float kMaxStep = 1.f / 30.f;
constexpr int kMaxSteps = 16;
// A collider on a child object whose place on its body moved by less than this keeps its shape: it
// only moved with the body (rounding), and rebuilding it every frame would cost for nothing.
constexpr float kShapeEpsilon = 1e-5f;

bool Near(float a, float b) { return std::fabs(a - b) <= kShapeEpsilon; }

// b2Body::SetTransform fits the body's shapes into the broad-phase with no displacement, so a
// shape's box there reaches only a fixed margin past it, and a shape moving more than that a frame
// leaves its box every frame: taken out of Box2D's tree, put back and paired up again. MoveBody
// places the body as SetTransform does but fits its shapes as Box2D fits those of the bodies it
// moves itself: over the old and the new place, with the box reaching ahead by the displacement,
// so that it lasts several frames. Box2D keeps that fitting to itself; it is reached through a
// class derived from the fixture (a pointer to a protected member, formed through the derived
// class, may be used on any fixture).
struct FixtureAccess : b2Fixture {
    static int32& ProxyCount(b2Fixture& f) { return f.*(&FixtureAccess::m_proxyCount); }
    static void Refit(b2Fixture& f, b2BroadPhase& broadPhase, const b2Transform& from, const b2Transform& to) {
        (f.*(&FixtureAccess::Synchronize))(&broadPhase, from, to);
    }
};

// A move longer than this in one frame is a jump (an object laid out again, a wrap), fitted where
// it lands with no displacement: a box reaching over the jump would pair it with everything between.
constexpr float kMaxPredicted = b2_maxTranslation;

void MoveBody(b2World& world, b2Body& body, b2Vec2 position, float angle) {
    const b2Transform from = body.GetTransform();
    const b2Vec2 d = position - from.p;
    if (!body.IsEnabled() || b2Dot(d, d) > kMaxPredicted * kMaxPredicted) {
        body.SetTransform(position, angle);
        return;
    }
    // SetTransform places the body and sweep; with the proxy counts at zero it fits no shape.
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) FixtureAccess::ProxyCount(*f) = 0;
    body.SetTransform(position, angle);
    auto& broadPhase = const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
    const b2Transform& to = body.GetTransform();
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        FixtureAccess::ProxyCount(*f) = f->GetShape()->GetChildCount();
        FixtureAccess::Refit(*f, broadPhase, from, to);
    }
}
}  // namespace

// ---- keeping Box2D in step with the transforms ----------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Nothing moved, turned, scaled, changed parent or changed shape since the last sync: one
    // comparison instead of a walk over every collider (queries come in bursts between moves).
    const uint64_t transforms = Transform::changeCount(), shapes = Collider2D::shapeChangeCount();
    if (transforms == syncedTransforms_ && shapes == syncedShapes_) return;
    const uint64_t shapesBefore = syncedShapes_;
    syncedTransforms_ = transforms;
    syncedShapes_ = shapes;
    for (BodyBinding& bb : bodies_) {
        Pose pose = ReadPose(*bb.transform);
        if (pose == bb.pose) continue;
        bb.pose = pose;
        if (!PlaceableAt(pose.x, pose.y, pose.rotation, bb.rigidbody->gameObject())) continue;
        MoveBody(*world_, *bb.body, b2Vec2(pose.x, pose.y), pose.rotation * Mathf::Deg2Rad);
        bb.bodyX = pose.x;
        bb.bodyY = pose.y;
    }
    const uint64_t parents = Transform::parentChangeCount();
    const bool whole = collidersChanged_ || unwatched_ > 0 || parents != syncedParents_ || shapes != shapesBefore;
    if (whole) {
        // Most colliders sit on root objects that did not change: that case is compared without a call.
        collidersChanged_ = false;
        syncedParents_ = parents;
        childColliders_.clear();
        for (size_t i = 0; i < colliders_.size(); ++i) {
            ColliderBinding& b = colliders_[i];
            if (b.transform->parent()) childColliders_.push_back(static_cast<int>(i));
            if (!b.fixture) continue;
            if (!SyncRootCollider(b)) SyncCollider(b);
        }
    } else {
        // The colliders on child objects (moved by their parents, which write nothing down for
        // them) and those whose root object changed, in the order of the whole walk, so that Box2D's
        // tree comes out the same whichever of the two walks brought it up to date.
        syncOrder_.assign(childColliders_.begin(), childColliders_.end());
        for (const Transform* t : Transform::physicsDirtyList_)
            if (!t->parent()) syncOrder_.push_back(t->physicsSlot_);
        std::sort(syncOrder_.begin(), syncOrder_.end());
        for (int i : syncOrder_) {
            ColliderBinding& b = colliders_[static_cast<size_t>(i)];
            if (!b.fixture) continue;
            if (!SyncRootCollider(b)) SyncCollider(b);
        }
    }
    ClearDirtyTransforms();
}

bool PhysicsWorld::SyncRootCollider(ColliderBinding& b) {
    const Transform& t = *b.transform;
    if (t.parent()) return false;
    // A root object: its local values are its world values, and any body it is on is its own.
    bool placed = !b.ownsBody || Pose{t.localPosition().x, t.localPosition().y, t.localRotation()} == b.pose;
    Vector2 offset = b.collider->offset();
    ShapeInputs inputs{t.localScale().x, t.localScale().y, offset.x, offset.y,
                       b.dimensions[0], b.isBox ? b.dimensions[1] : b.dimensions[0]};
    if (!(placed && inputs == b.inputs)) SyncCollider(b);
    return true;
}

void PhysicsWorld::SyncCollider(ColliderBinding& b) {
    // The cheap comparisons come first: most colliders did not change since the last call.
    ShapeInputs inputs = ReadShapeInputs(b);
    if (b.ownsBody) {
        Pose pose = ReadPose(*b.transform);
        bool reshaped = !(inputs == b.inputs);
        if (!reshaped && pose == b.pose) return;
        b.pose = pose;
        if (reshaped) {
            b.inputs = inputs;
            LocalShape local;
            if (ComputeLocalShape(b, local)) WriteShape(b, local);
        }
        if (!PlaceableAt(pose.x, pose.y, pose.rotation, b.collider->gameObject())) return;
        // SetTransform also refreshes the shape's box in the broad-phase after a reshape.
        if (reshaped)
            b.body->SetTransform(b2Vec2(pose.x, pose.y), pose.rotation * Mathf::Deg2Rad);
        else
            MoveBody(*world_, *b.body, b2Vec2(pose.x, pose.y), pose.rotation * Mathf::Deg2Rad);
        return;
    }
    if (b.onBodyObject) {
        if (inputs == b.inputs) return;
        b.inputs = inputs;
    } else {
        Pose pose = ReadPose(*b.transform);
        const Pose& bodyPose = bodies_[static_cast<size_t>(b.rigidbody->physicsSlot_)].pose;
        if (inputs == b.inputs && pose == b.pose && bodyPose == b.bodyPose) return;
        b.inputs = inputs;
        b.pose = pose;
        b.bodyPose = bodyPose;
    }
    LocalShape local;
    if (!ComputeLocalShape(b, local)) return;
    if (Near(local.x, b.local.x) && Near(local.y, b.local.y) && Near(local.angle, b.local.angle) &&
        Near(local.halfX, b.local.halfX) && Near(local.halfY, b.local.halfY))
        return;
    WriteShape(b, local);
    b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());  // refreshes the broad-phase
}

void PhysicsWorld::CheckAttachments() {
    // A collider on a root object can only change bodies through a Rigidbody2D on its own object,
    // which tells us itself; one on a child may have been re-parented (or an object above it may),
    // so it is looked at whenever any object changed parent since the last step.
    const uint64_t parentChanges = Transform::parentChangeCount();
    const bool sameHierarchy = parentChanges == checkedParents_;
    checkedParents_ = parentChanges;
    for (auto& b : colliders_) {
        const Transform* parent = b.transform->parent();
        if ((!parent || sameHierarchy) && parent == b.parentSeen && b.fixture) continue;
        b.parentSeen = parent;
        Rigidbody2D* nearest = NearestRigidbody(*b.collider);
        if (nearest == b.rigidbody && b.fixture) continue;
        if (!b.collider->isActiveAndEnabled()) continue;  // leaving the world in a moment
        Detach(b);
        Attach(b, nearest);
    }
}

// ---- the step -------------------------------------------------------------------------------------

void PhysicsWorld::StepPhysics(float deltaTime) {
    CheckAttachments();
    ApplyBodySettings();
    SyncTransforms();
    float dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.f) : 0.f;
    if (dt > 0.f) {
        for (BodyBinding& bb : bodies_) {
            Vector2 force = bb.rigidbody->pendingForce_;
            if (force == Vector2{}) continue;
            bb.rigidbody->pendingForce_ = {};
            if (!Finite(force.x, force.y, 0.f)) {
                Log::ErrorOnce("physics-force:" + bb.rigidbody->gameObject().name,
                               "a force that is not a number was added to '" + bb.rigidbody->gameObject().name +
                                   "'; it is ignored");
                continue;
            }
            bb.body->ApplyLinearImpulseToCenter(b2Vec2(force.x * Rigidbody2D::kForceStep, force.y * Rigidbody2D::kForceStep),
                                                true);
        }
    }
    // A step of zero time still looks for contacts of shapes moved by their transforms.
    int steps = dt > 0.f ? std::clamp(static_cast<int>(std::ceil(dt / kMaxStep)), 1, kMaxSteps) : 1;
    contacts_.SetOnePerPair(steps > 1);
    for (int i = 0; i < steps; ++i) Advance(dt / static_cast<float>(steps));
    contacts_.SetOnePerPair(false);
    if (dt > 0.f) ReadBack();
    contacts_.Dispatch();
}

// What b2World::Step does for a world of sensors, without its profiling timers (several clock reads
// per step, more than the rest of the step costs here) and without building islands for a solver that
// has nothing to solve: pair up shapes whose boxes meet, test the pairs' overlap (BeginContact is
// called from here), then move the bodies by their velocities. Box2D's order is kept: the overlap is
// tested where the shapes stand before they move.
void PhysicsWorld::Advance(float h) {
    // The contact manager is the world's own; b2World hands it out read-only only because a world
    // normally drives it from Step.
    auto& manager = const_cast<b2ContactManager&>(world_->GetContactManager());
    manager.FindNewContacts();
    manager.Collide();
    if (h <= 0.f) return;
    for (BodyBinding& bb : bodies_) {
        b2Body* body = bb.body;
        b2Vec2 v = body->GetLinearVelocity();
        if (v.x == 0.f && v.y == 0.f) continue;
        // As b2Island::Solve integrates a body with no gravity, force or contact: damping, then a
        // move capped at b2_maxTranslation per step.
        v *= 1.f / (1.f + h * body->GetLinearDamping());
        b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared)
            v *= b2_maxTranslation / translation.Length();
        body->SetLinearVelocity(v);
        MoveBody(*world_, *body, body->GetPosition() + h * v, body->GetAngle());
    }
}

void PhysicsWorld::ReadBack() {
    for (BodyBinding& bb : bodies_) {
        b2Vec2 p = bb.body->GetPosition();
        if (p.x == bb.bodyX && p.y == bb.bodyY) continue;
        Transform& t = bb.rigidbody->transform();
        float z = t.parent() ? t.position().z : t.localPosition().z;
        t.SetPosition(Vector3{p.x, p.y, z});
        bb.bodyX = p.x;
        bb.bodyY = p.y;
        bb.pose = ReadPose(t);
    }
}

}  // namespace platform
