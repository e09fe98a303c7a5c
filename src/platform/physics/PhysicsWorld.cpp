/*
 * Ties colliders and rigidbodies to Box2D bodies and fixtures through two tables, one entry per
 * registered component, with each component holding its index in physicsSlot_ (-1 while it is not
 * registered). Adding a collider gives it a slot, lists it under its layer and attaches it to the
 * nearest registered rigidbody above, or to a static body of its own. Adding or removing a
 * rigidbody detaches the colliders concerned and attaches them again. Removal fills the gap with
 * the last entry, so slot numbers change and each stored copy must be patched or rebuilt.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsPose.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// Index: construction · which layers meet · colliders · rigidbodies. Keeping Box2D in step with the
// transforms and the step are in PhysicsWorldStep.cpp, the contact search in PhysicsWorldContacts.cpp.

namespace platform {
namespace {
using physics_detail::Finite;
using physics_detail::PlaceableAt;
// Shapes are never thinner than this, so that zero sizes still make valid Box2D geometry.
constexpr float kMinExtent = 1e-4f;

// The box of a collider without a shape: it meets no other box.
constexpr PhysicsWorld::ShapeBox kNoBox{1e30f, 1e30f, -1e30f, -1e30f};

}  // namespace

// ---- construction ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    // All 32 bits of every entry are set, so at the start each layer meets each other and itself.
    std::fill(std::begin(layerMeets_), std::end(layerMeets_), ~uint32_t{0});
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine frees objects after its modules: nothing may still point into this world.
    for (auto& b : colliders_) {
        // The components outlive this world, so a slot left at 0 or above would index tables that
        // are gone.
        b.collider->physicsSlot_ = -1;
        if (b.watched) const_cast<Transform*>(b.transform)->physicsSlot_ = -1;
    }
    // The list is static in Transform and would outlast this world, flags included.
    ClearDirtyTransforms();
    for (auto& b : bodies_) b.rigidbody->physicsSlot_ = -1;
}

// ---- which layers meet ----------------------------------------------------------------------------

void PhysicsWorld::SetLayersMeet(int layer1, int layer2, bool meet) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::ErrorOnce("physics-layers", "layer numbers run from 0 to 31; the rule for layers " + std::to_string(layer1) +
                                             " and " + std::to_string(layer2) + " is ignored");
        return;
    }
    // Both directions are written below, so LayersMeet may read just one. For layers 3 and 5,
    // switching off clears bit 5 of entry 3 and bit 3 of entry 5; with equal numbers both writes
    // hit the same bit.
    if (LayersMeet(layer1, layer2) == meet) return;
    const uint32_t bit1 = uint32_t{1} << layer1, bit2 = uint32_t{1} << layer2;
    if (meet) {
        layerMeets_[layer1] |= bit2;
        layerMeets_[layer2] |= bit1;
    } else {
        layerMeets_[layer1] &= ~bit2;
        layerMeets_[layer2] &= ~bit1;
    }
    // Read at every step: a pair that no longer meets touches nothing from the next step on.
}

bool PhysicsWorld::LayersMeet(int layer1, int layer2) const {
    // Must come before the shift and the array access, which are valid only for 0 to 31.
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return true;
    return (layerMeets_[layer1] >> layer2) & 1u;
}

// ---- colliders ------------------------------------------------------------------------------------

PhysicsWorld::Pose PhysicsWorld::ReadPose(const Transform& t) {
    // Without a parent the local values are the world values, so the longer way through position()
    // and rotation() is not needed.
    if (!t.parent()) return {t.localPosition().x, t.localPosition().y, t.localRotation()};
    Vector3 p = t.position();
    return {p.x, p.y, t.rotation()};
}

PhysicsWorld::ShapeInputs PhysicsWorld::ReadShapeInputs(const ColliderBinding& b) {
    const Transform& t = *b.transform;
    Vector3 scale = t.parent() ? t.lossyScale() : t.localScale();
    // A circle has a single float behind dimensions, so dimensions[1] must not be read for it; its
    // radius stands in both width and height.
    float width = b.dimensions[0], height = b.isBox ? b.dimensions[1] : width;
    Vector2 offset = b.collider->offset();
    return {scale.x, scale.y, offset.x, offset.y, width, height};
}

Rigidbody2D* PhysicsWorld::NearestRigidbody(const Collider2D& collider) const {
    // Searches the collider's own object first, then each parent up to the root. Bodies without a
    // slot are passed over because Attach indexes bodies_ with it, and so a rigidbody that is just
    // being removed is not found again.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->alive())
                if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->physicsSlot_ >= 0) return body;
    return nullptr;
}

Rigidbody2D* PhysicsWorld::AttachedRigidbody(const Collider2D& collider) const {
    // A registered collider answers from its binding, which names the body its shape is really on;
    // the search serves the others.
    if (collider.physicsSlot_ >= 0) return colliders_[static_cast<size_t>(collider.physicsSlot_)].rigidbody;
    return NearestRigidbody(collider);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.physicsSlot_ >= 0) return;
    // The three arrays are parallel and must grow together before Attach, which writes the box and
    // the onBody_ flag by slot.
    colliders_.emplace_back();
    boxes_.push_back(kNoBox);
    onBody_.push_back(0);
    ColliderBinding& b = colliders_.back();
    b.collider = &collider;
    b.transform = &collider.transform();
    b.isBox = collider.shape() == Collider2D::Shape::Box;
    // Points into the component itself, so a later change of size or radius is seen at the next
    // read. For a box the two floats of size_ are read as consecutive values.
    if (b.isBox) b.dimensions = &static_cast<BoxCollider2D&>(collider).size_.x;
    else b.dimensions = &static_cast<CircleCollider2D&>(collider).radius_;
    b.parentSeen = collider.transform().parent();
    collider.physicsSlot_ = static_cast<int>(colliders_.size()) - 1;
    Transform& t = collider.transform();
    // A transform can name one binding only. The first collider on an object takes that place;
    // with two colliders the second stays unwatched and raises unwatched_ to 1.
    if (t.physicsSlot_ < 0) {
        t.physicsSlot_ = collider.physicsSlot_;
        b.watched = true;
    } else {
        ++unwatched_;
    }
    collidersChanged_ = true;
    ++collider.gameObject().layer.colliders_;
    ListLayer(collider.physicsSlot_);
    Attach(b, NearestRigidbody(collider));
}

void PhysicsWorld::ListLayer(int slot) {
    ColliderBinding& b = colliders_[static_cast<size_t>(slot)];
    const int layer = b.collider->gameObject().layer;
    // A layer out of range leaves the collider unlisted with layer -1, so layer-mask searches do
    // not visit it.
    if (layer < 0 || layer >= static_cast<int>(layerSlots_.size())) return;
    auto& list = layerSlots_[static_cast<size_t>(layer)];
    b.layer = layer;
    b.layerIndex = static_cast<int>(list.size());
    list.push_back(slot);
}

void PhysicsWorld::UnlistLayer(int slot) {
    ColliderBinding& b = colliders_[static_cast<size_t>(slot)];
    if (b.layer < 0) return;
    auto& list = layerSlots_[static_cast<size_t>(b.layer)];
    // The last entry takes the freed place, which avoids shifting. From {4, 7, 9}, removing slot 4
    // at index 0 leaves {9, 7}, and slot 9 now records index 0. When the slot is itself the last,
    // it is written over itself, so its own fields must be reset after the move.
    const int moved = list.back();
    list[static_cast<size_t>(b.layerIndex)] = moved;
    colliders_[static_cast<size_t>(moved)].layerIndex = b.layerIndex;
    list.pop_back();
    b.layer = b.layerIndex = -1;
}

void PhysicsWorld::RelistLayers() {
    // Noting the count here is what stops ForEachOnLayers from calling again until some layer
    // changes.
    listedLayerChanges_ = ObjectLayer::changeCount();
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i].layer != colliders_[i].collider->gameObject().layer) {
            UnlistLayer(static_cast<int>(i));
            ListLayer(static_cast<int>(i));
        }
}

// If the watched collider goes while another remains on the same object, the other does not take
// over the watch: it stays counted in unwatched_.
void PhysicsWorld::Unwatch(ColliderBinding& b) {
    if (!b.watched) {
        --unwatched_;
        return;
    }
    auto& t = const_cast<Transform&>(*b.transform);
    t.physicsSlot_ = -1;
    b.watched = false;
    // Relies on physicsDirty_ being set only while the transform is in the list, since erasing
    // end() is undefined. The entry must go, or the list would keep a pointer to a transform that
    // no collider watches.
    if (t.physicsDirty_) {
        auto& list = Transform::physicsDirtyList_;
        list.erase(std::find(list.begin(), list.end(), &t));
        t.physicsDirty_ = false;
    }
}

void PhysicsWorld::ClearDirtyTransforms() {
    // The flags are reached through the list, so they are reset before it is emptied.
    for (Transform* t : Transform::physicsDirtyList_) t->physicsDirty_ = false;
    Transform::physicsDirtyList_.clear();
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (collider.physicsSlot_ < 0) return;
    auto slot = static_cast<size_t>(collider.physicsSlot_);
    // These three calls find their data through the collider's slot and binding, so they run
    // before the slot is reset and the last entry is moved.
    Detach(colliders_[slot]);
    Unwatch(colliders_[slot]);
    UnlistLayer(static_cast<int>(slot));
    --collider.gameObject().layer.colliders_;
    collider.physicsSlot_ = -1;
    // The last entry moves into the gap, and everything that holds its old number is corrected:
    // its collider, its transform if watched, and its place in the layer list. With five
    // colliders, removing slot 1 turns slot 4 into slot 1.
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = colliders_.back();
        boxes_[slot] = boxes_.back();
        onBody_[slot] = onBody_.back();
        colliders_[slot].collider->physicsSlot_ = static_cast<int>(slot);
        if (colliders_[slot].watched) const_cast<Transform*>(colliders_[slot].transform)->physicsSlot_ = static_cast<int>(slot);
        if (colliders_[slot].layer >= 0)
            layerSlots_[static_cast<size_t>(colliders_[slot].layer)][static_cast<size_t>(colliders_[slot].layerIndex)] =
                static_cast<int>(slot);
    }
    colliders_.pop_back();
    boxes_.pop_back();
    onBody_.pop_back();
    // childColliders_ also holds slot numbers, which may now be out of date; this flag asks the
    // next sync for a whole walk.
    collidersChanged_ = true;
}

// Expects a binding that is new or has been through Detach, because its body and fixture pointers
// are overwritten without being released. A rigidbody passed in must already have its slot.
void PhysicsWorld::Attach(ColliderBinding& b, Rigidbody2D* rigidbody) {
    collidersChanged_ = true;
    attachmentsSettled_ = false;
    b.rigidbody = rigidbody;
    b.pose = ReadPose(*b.transform);
    // An unusable pose becomes the origin without rotation, so the body and the shape calculations
    // start from finite numbers.
    if (!PlaceableAt(b.pose.x, b.pose.y, b.pose.rotation, b.collider->gameObject())) b.pose = {};
    if (rigidbody) {
        // The pose comes from the body's binding, not from its transform, so that the shape is
        // worked out against the place where the body was last put.
        const BodyBinding& body = bodies_[static_cast<size_t>(rigidbody->physicsSlot_)];
        b.body = body.body;
        b.bodyPose = body.pose;
        b.ownsBody = false;
        b.onBodyObject = &rigidbody->gameObject() == &b.collider->gameObject();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.enabled = false;  // out of Box2D's broad-phase (see the header)
        def.position.Set(b.pose.x, b.pose.y);
        def.angle = b.pose.rotation * Mathf::Deg2Rad;
        b.body = world_->CreateBody(&def);
        // Must be set before CreateFixture, since ComputeLocalShape chooses the shape's frame by
        // it.
        b.ownsBody = true;
    }
    CreateFixture(b);
    onBody_[static_cast<size_t>(b.collider->physicsSlot_)] = rigidbody != nullptr;
}

// A shared body loses just this collider's fixture and keeps the others. The binding stays in its
// slot with null pointers and an empty box, ready for Attach or removal; calling this again on it
// destroys nothing.
void PhysicsWorld::Detach(ColliderBinding& b) {
    collidersChanged_ = true;
    attachmentsSettled_ = false;
    if (b.ownsBody && b.body) world_->DestroyBody(b.body);  // takes the fixture with it
    else if (b.body && b.fixture) b.body->DestroyFixture(b.fixture);
    b.fixture = nullptr;
    boxes_[static_cast<size_t>(b.collider->physicsSlot_)] = kNoBox;
    onBody_[static_cast<size_t>(b.collider->physicsSlot_)] = 0;
    b.body = nullptr;
    b.ownsBody = false;
    b.onBodyObject = false;
    b.rigidbody = nullptr;
}

bool PhysicsWorld::ComputeLocalShape(ColliderBinding& b, LocalShape& out) const {
    const ShapeInputs& in = b.inputs;
    if (b.collider->shape() == Collider2D::Shape::Box) {
        // fabs keeps a mirrored object valid: width 2 at scale -1.5 gives a half extent of 1.5.
        // std::max returns its first argument when that is NaN, so in this argument order a bad
        // size survives to the Finite check instead of turning into kMinExtent.
        out.halfX = std::max(std::fabs(in.width * in.scaleX) * 0.5f, kMinExtent);
        out.halfY = std::max(std::fabs(in.height * in.scaleY) * 0.5f, kMinExtent);
    } else {
        // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at
        // scale (2, 3) becomes 1.5.
        out.halfX = out.halfY =
            std::max(std::fabs(in.width) * std::max(std::fabs(in.scaleX), std::fabs(in.scaleY)), kMinExtent);
    }
    float ox = in.offsetX * in.scaleX, oy = in.offsetY * in.scaleY;
    // The body stands at this object's own pose, so the scaled offset is already in the body's
    // frame and no turn is needed.
    if (b.ownsBody || b.onBodyObject) {
        out.x = ox;
        out.y = oy;
        out.angle = 0.f;
    } else {
        // On a parent's body: from this object's world pose into the body's frame.
        float r = b.pose.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        // The offset is turned by the collider's rotation and made relative to the body's
        // position, still along world axes; the lines below turn it back by the body's angle. With
        // the body at (10, 0) turned 90 degrees and the collider at (10, 2) without offset, (wx,
        // wy) is (0, 2) and the local centre is (2, 0).
        float wx = b.pose.x + ox * c - oy * s - b.bodyPose.x;
        float wy = b.pose.y + ox * s + oy * c - b.bodyPose.y;
        float br = b.bodyPose.rotation * Mathf::Deg2Rad, bc = std::cos(br), bs = std::sin(br);
        out.x = wx * bc + wy * bs;
        out.y = -wx * bs + wy * bc;
        out.angle = r - br;
    }
    if (Finite(out.x, out.y, out.angle) && Finite(out.halfX, out.halfY, 0.f)) return true;
    Log::ErrorOnce("physics-shape:" + b.collider->gameObject().name,
                   "the collider of '" + b.collider->gameObject().name +
                       "' has a size, offset or scale that is not a number; it keeps its last good shape");
    return false;
}

void PhysicsWorld::CreateFixture(ColliderBinding& b) {
    b.inputs = ReadShapeInputs(b);
    LocalShape local;
    // A new fixture has no earlier shape to keep, so unusable inputs give a tiny one at the body's
    // origin, and the binding still ends up with a valid fixture.
    if (!ComputeLocalShape(b, local)) local = {0.f, 0.f, 0.f, kMinExtent, kMinExtent};
    b2FixtureDef def;
    // Sensors report overlap but never push bodies apart.
    def.isSensor = true;
    def.density = 0.f;  // the body's mass is set from Rigidbody2D::mass, not from its shapes
    // Leads from a fixture found in a search back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(b.collider);
    b2PolygonShape box;
    b2CircleShape circle;
    if (b.collider->shape() == Collider2D::Shape::Box) {
        box.SetAsBox(local.halfX, local.halfY, b2Vec2(local.x, local.y), local.angle);
        box.m_radius = 0.f;  // no skin: contacts and queries end at the box's own edges
        def.shape = &box;
    } else {
        circle.m_p.Set(local.x, local.y);
        circle.m_radius = local.halfX;
        def.shape = &circle;
    }
    // Box2D copies the shape into the fixture, so the local box and circle may go out of scope.
    b.fixture = b.body->CreateFixture(&def);
    // Counting up before use makes the first id 1, so 0 stays free for a binding that has had no
    // shape yet.
    b.shapeId = ++shapesMade_;
    b.local = local;
    Refit(b.collider->physicsSlot_);
}

void PhysicsWorld::WriteShape(ColliderBinding& b, const LocalShape& local) {
    // Reshaped in place: the fixture (and every contact it has) lives on.
    b2Shape* shape = b.fixture->GetShape();
    // The kind of shape is fixed when the fixture is made, so its type tells which cast is valid.
    // The binding must have a fixture here.
    if (shape->GetType() == b2Shape::e_polygon) {
        auto* box = static_cast<b2PolygonShape*>(shape);
        box->SetAsBox(local.halfX, local.halfY, b2Vec2(local.x, local.y), local.angle);
        box->m_radius = 0.f;
    } else {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.Set(local.x, local.y);
        circle->m_radius = local.halfX;
    }
    b.local = local;  // the caller places the body again, which refits the boxes
}

// ---- rigidbodies ----------------------------------------------------------------------------------

void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody.physicsSlot_ >= 0) return;
    Pose pose = ReadPose(rigidbody.transform());
    if (!PlaceableAt(pose.x, pose.y, pose.rotation, rigidbody.gameObject())) pose = {};
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(pose.x, pose.y);
    def.angle = pose.rotation * Mathf::Deg2Rad;
    // velocity_ holds the velocity while there is no body; RemoveRigidbody stores it there, so a
    // body that is switched off and on again resumes its motion.
    def.linearVelocity.Set(rigidbody.velocity_.x, rigidbody.velocity_.y);
    def.gravityScale = 0.f;
    def.allowSleep = false;
    def.awake = true;
    def.fixedRotation = true;  // turned by its transform only
    def.enabled = false;       // out of Box2D's broad-phase (see the header)
    BodyBinding bb;
    bb.rigidbody = &rigidbody;
    bb.transform = &rigidbody.transform();
    bb.body = world_->CreateBody(&def);
    bb.pose = pose;
    bb.bodyX = pose.x;
    bb.bodyY = pose.y;
    bodies_.push_back(bb);
    // Set before the loop below, because NearestRigidbody ignores a rigidbody without a slot.
    rigidbody.physicsSlot_ = static_cast<int>(bodies_.size()) - 1;
    collidersChanged_ = true;
    ApplyBodySettings();
    // Colliders below it that had no nearer body now move with it.
    for (auto& b : colliders_) {
        if (!b.collider->transform().IsChildOf(&rigidbody.transform())) continue;
        Rigidbody2D* nearest = NearestRigidbody(*b.collider);
        // A collider with a nearer body in between keeps its fixture, and with it the shapeId by
        // which its contacts are known.
        if (nearest == b.rigidbody && b.fixture) continue;
        Detach(b);
        Attach(b, nearest);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody.physicsSlot_ < 0) return;
    auto slot = static_cast<size_t>(rigidbody.physicsSlot_);
    b2Body* body = bodies_[slot].body;
    // Read while the body still exists; afterwards Velocity answers from velocity_.
    b2Vec2 v = body->GetLinearVelocity();
    rigidbody.velocity_ = {v.x, v.y};
    for (auto& b : colliders_)
        if (b.rigidbody == &rigidbody) Detach(b);
    // Destroying a body frees its fixtures too, so the colliders had to let go of theirs first.
    // The slot is cleared next, before any collider looks for another body.
    world_->DestroyBody(body);
    rigidbody.physicsSlot_ = -1;
    if (slot + 1 != bodies_.size()) {
        // Colliders need no correction when a body changes slot: their bindings hold pointers to
        // the b2Body and the Rigidbody2D, not the number.
        bodies_[slot] = bodies_.back();
        bodies_[slot].rigidbody->physicsSlot_ = static_cast<int>(slot);
    }
    bodies_.pop_back();
    collidersChanged_ = true;
    // Its colliders become static (or move with a body further up). Those on an object that is being
    // deactivated or destroyed are left without a shape: they leave the world in a moment.
    for (auto& b : colliders_)
        if (!b.fixture && b.collider->isActiveAndEnabled()) Attach(b, NearestRigidbody(*b.collider));
}

Vector2 PhysicsWorld::Velocity(const Rigidbody2D& rigidbody) const {
    if (rigidbody.physicsSlot_ < 0) return rigidbody.velocity_;
    b2Vec2 v = bodies_[static_cast<size_t>(rigidbody.physicsSlot_)].body->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::SetVelocity(Rigidbody2D& rigidbody, Vector2 velocity) {
    // Without a body there is nothing to set, and velocity_ is left as it is.
    if (rigidbody.physicsSlot_ < 0) return;
    if (!Finite(velocity.x, velocity.y, 0.f)) {
        Log::ErrorOnce("physics-velocity:" + rigidbody.gameObject().name,
                       "a velocity that is not a number was set on '" + rigidbody.gameObject().name +
                           "'; the body keeps its velocity");
        return;
    }
    bodies_[static_cast<size_t>(rigidbody.physicsSlot_)].body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void PhysicsWorld::ApplyBodySettings() {
    for (BodyBinding& bb : bodies_) {
        const Rigidbody2D& rb = *bb.rigidbody;
        float mass = rb.mass;
        // Written as a negation so that NaN fails as well, since any comparison with NaN is false;
        // isfinite then rejects infinity. The fallback goes to Box2D only, and the component keeps
        // its own value.
        if (!(mass > 0.f) || !std::isfinite(mass)) {
            Log::ErrorOnce("physics-mass:" + rb.gameObject().name,
                           "the Rigidbody2D of '" + rb.gameObject().name + "' needs a mass above 0; it moves with mass 1");
            mass = 1.f;
        }
        // Box2D resets the mass whenever a shape leaves the body, so this is checked every step.
        if (bb.body->GetMass() != mass) {
            b2MassData data;
            data.mass = mass;
            data.center.SetZero();
            data.I = 0.f;
            bb.body->SetMassData(&data);
        }
        // Finiteness is tested first because std::max would pass a NaN through. A drag of -2
        // becomes 0, and so do NaN and infinity.
        float drag = std::isfinite(rb.linearDrag) ? std::max(rb.linearDrag, 0.f) : 0.f;
        if (bb.body->GetLinearDamping() != drag) bb.body->SetLinearDamping(drag);
    }
}

}  // namespace platform
