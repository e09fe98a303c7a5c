#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The world's frame: keeping Box2D in step with the transforms, then the step (its contact search
// is in PhysicsWorldContacts.cpp).
// Index: placing bodies · keeping Box2D in step with the transforms · the step.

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

// A move longer than this in one frame is a jump (an object laid out again, a wrap): its box is
// the shape where it lands. A shorter move's box covers the shape where it was and where it is
// (Box2D's own box of a shape it moves, which the casts' first test is measured against).
constexpr float kMaxSwept = b2_maxTranslation;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
}  // namespace

// ---- placing bodies ---------------------------------------------------------------------------------

void PhysicsWorld::Place(b2Body& body, float x, float y, float angle, bool swept, int onlySlot) {
    const b2Transform from = body.GetTransform();
    const b2Vec2 d = b2Vec2(x, y) - from.p;
    swept = swept && b2Dot(d, d) <= kMaxSwept * kMaxSwept;
    body.SetTransform(b2Vec2(x, y), angle);  // a disabled body: no broad-phase to bring up to date
    const b2Transform& to = body.GetTransform();
    auto fit = [&](const b2Fixture& f, int slot) {
        b2AABB box = physics_detail::ShapeBounds(*f.GetShape(), to);
        if (swept) box.Combine(physics_detail::ShapeBounds(*f.GetShape(), from), b2AABB(box));
        boxes_[static_cast<size_t>(slot)] = {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
    };
    if (onlySlot >= 0) {
        fit(*colliders_[static_cast<size_t>(onlySlot)].fixture, onlySlot);
        return;
    }
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const Collider2D* c = ColliderOf(f);
        if (c && c->physicsSlot_ >= 0) fit(*f, c->physicsSlot_);
    }
}

void PhysicsWorld::Refit(int slot) {
    const ColliderBinding& b = colliders_[static_cast<size_t>(slot)];
    if (!b.fixture) return;
    const b2AABB box = physics_detail::ShapeBounds(*b.fixture->GetShape(), b.body->GetTransform());
    boxes_[static_cast<size_t>(slot)] = {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
}

// ---- keeping Box2D in step with the transforms ----------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Nothing moved, turned, scaled, changed parent or changed shape since the last sync: one
    // comparison instead of a walk over every collider (queries come in bursts between moves).
    const uint64_t transforms = Transform::changeCount(), shapes = Collider2D::shapeChangeCount();
    if (transforms == syncedTransforms_ && shapes == syncedShapes_) return;
    const uint64_t shapesBefore = syncedShapes_, transformsBefore = syncedTransforms_;
    syncedTransforms_ = transforms;
    syncedShapes_ = shapes;
    const uint64_t parents = Transform::parentChangeCount();
    const bool whole = collidersChanged_ || unwatched_ > 0 || parents != syncedParents_ || shapes != shapesBefore;
    if (whole || !bodiesWritten_) {
        for (BodyBinding& bb : bodies_) SyncBody(bb);
    } else {
        // Every body sits on a root object that one of its colliders watches: a body whose object
        // wrote nothing down did not move.
        for (const Transform* t : Transform::physicsDirtyList_)
            if (const ColliderBinding& b = colliders_[static_cast<size_t>(t->physicsSlot_)]; b.onBodyObject && !t->parent())
                SyncBody(bodies_[static_cast<size_t>(b.rigidbody->physicsSlot_)]);
    }
    if (whole) {
        bodiesWritten_ = true;
        for (const BodyBinding& bb : bodies_) {
            const Transform& t = *bb.transform;
            bodiesWritten_ = bodiesWritten_ && !t.parent() && t.physicsSlot_ >= 0 &&
                             colliders_[static_cast<size_t>(t.physicsSlot_)].onBodyObject &&
                             colliders_[static_cast<size_t>(t.physicsSlot_)].rigidbody == bb.rigidbody;
        }
        // Most colliders sit on root objects that did not change: that case is compared without a call.
        collidersChanged_ = false;
        syncedParents_ = parents;
        childColliders_.clear();
        aboveChildren_.clear();
        for (size_t i = 0; i < colliders_.size(); ++i) {
            ColliderBinding& b = colliders_[i];
            if (b.transform->parent()) {
                childColliders_.push_back(static_cast<int>(i));
                for (const Transform* t = b.transform->parent(); t; t = t->parent()) aboveChildren_.push_back(t);
            }
            if (!b.fixture) continue;
            if (!SyncRootCollider(b)) SyncCollider(b);
        }
        childSeen_.assign(childColliders_.size(), ChildSeen{});
    } else {
        // The colliders on child objects (moved by their parents, which write nothing down for
        // them) and those whose root object changed. Each is placed on its own, so the order of
        // the two lists does not matter.
        // When every change since the last sync was the one change of a transform written down, and
        // each of those is a root object above no collider on a child object, no collider on a
        // child object, nor any transform above one, changed.
        bool childrenStill = transforms - transformsBefore == Transform::physicsDirtyList_.size();
        for (const Transform* t : Transform::physicsDirtyList_)
            childrenStill = childrenStill && !t->parent() &&
                            std::find(aboveChildren_.begin(), aboveChildren_.end(), t) == aboveChildren_.end();
        for (size_t k = 0; k < (childrenStill ? 0 : childColliders_.size()); ++k) {
            ColliderBinding& b = colliders_[static_cast<size_t>(childColliders_[k])];
            if (b.fixture && !ChildUnchanged(childSeen_[k], b)) SyncCollider(b);
        }
        for (const Transform* t : Transform::physicsDirtyList_) {
            if (t->parent()) continue;
            ColliderBinding& b = colliders_[static_cast<size_t>(t->physicsSlot_)];
            if (b.fixture) SyncRootCollider(b);
        }
    }
    ClearDirtyTransforms();
}

void PhysicsWorld::SyncBody(BodyBinding& bb) {
    Pose pose = ReadPose(*bb.transform);
    if (pose == bb.pose) return;
    bb.pose = pose;
    if (!PlaceableAt(pose.x, pose.y, pose.rotation, bb.rigidbody->gameObject())) return;
    Place(*bb.body, pose.x, pose.y, pose.rotation * Mathf::Deg2Rad, true);
    bb.bodyX = pose.x;
    bb.bodyY = pose.y;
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
        Place(*b.body, pose.x, pose.y, pose.rotation * Mathf::Deg2Rad, !reshaped,
              static_cast<int>(&b - colliders_.data()));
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
    Place(*b.body, b.body->GetPosition().x, b.body->GetPosition().y, b.body->GetAngle(), false);
}

bool PhysicsWorld::ChildUnchanged(ChildSeen& seen, const ColliderBinding& b) const {
    // Compared bit for bit, as the sync compares what it reads; a difference ends the comparison,
    // and the rest is only written down.
    bool same = seen.shapeId == b.shapeId;
    seen.shapeId = b.shapeId;
    if (b.rigidbody) {
        const Pose& bodyPose = bodies_[static_cast<size_t>(b.rigidbody->physicsSlot_)].pose;
        same = same && bodyPose == seen.bodyPose;
        seen.bodyPose = bodyPose;
    }
    int depth = 0;
    for (const Transform* t = b.transform; t; t = t->parent(), ++depth) {
        if (depth == ChildSeen::kDepth) {
            seen.depth = -1;
            return false;
        }
        static_assert(sizeof(Vector3) == 3 * sizeof(float));
        float now[7];
        const float rotation = t->localRotation();
        std::memcpy(now, &t->localPosition(), sizeof(Vector3));
        std::memcpy(now + 3, &rotation, sizeof(float));
        std::memcpy(now + 4, &t->localScale(), sizeof(Vector3));
        float* was = seen.locals[depth];
        if (same && std::memcmp(now, was, sizeof now) == 0) continue;
        same = false;
        std::memcpy(was, now, sizeof now);
    }
    same = same && depth == seen.depth;
    seen.depth = depth;
    return same;
}

void PhysicsWorld::CheckAttachments() {
    // A collider on a root object can only change bodies through a Rigidbody2D on its own object,
    // which tells us itself; one on a child may have been re-parented (or an object above it may),
    // so it is looked at whenever any object changed parent since the last step.
    // After a look that left every collider with its shape, nothing but a change of parent, or a
    // collider or body coming, going or changing body (which clear attachmentsSettled_), can give
    // one another body.
    const uint64_t parentChanges = Transform::parentChangeCount();
    const bool sameHierarchy = parentChanges == checkedParents_;
    checkedParents_ = parentChanges;
    if (sameHierarchy && attachmentsSettled_) return;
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
    attachmentsSettled_ = std::all_of(colliders_.begin(), colliders_.end(), [](const ColliderBinding& b) { return b.fixture; });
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

// What b2World::Step does for a world of sensors: find the pairs that touch where the shapes stand,
// then move the bodies by their velocities (the overlap is tested before they move, as in Box2D).
void PhysicsWorld::Advance(float h) {
    FindContacts();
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
        const b2Vec2 to = body->GetPosition() + h * v;
        Place(*body, to.x, to.y, body->GetAngle(), true);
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
