#pragma once
// The engine module behind 2D physics: it owns the Box2D world and runs at step 5 of the frame.
//
// Objects are placed by their transforms. Before each step every body whose transform changed is
// moved there (and every collider whose size, offset or scale changed is reshaped), the world steps
// with the frame's scaled delta time, and bodies of Rigidbody2D components are read back into their
// transforms, so that velocity and forces move them. Each Rigidbody2D is a dynamic body (zero
// gravity, fixed rotation); each collider without one gets a static body of its own.
//
// Box2D holds the bodies and shapes and answers the exact questions (do two shapes touch, where does
// a ray meet one); the world never calls its Step and keeps nothing in its broad-phase: every body is
// made disabled, so no shape has a proxy in Box2D's tree and moving a body is a plain store. With
// some tens of colliders in a stage, and a few hundred at the most, the world looks through its
// own table instead: each collider's box is kept here, by slot, and a step or a query compares
// boxes before it asks Box2D anything. The box is the one Box2D's broad-phase would hold for the
// shape: after a move of up to b2_maxTranslation it covers the shape where it was and where it is,
// after a jump or a reshape where it is (the casts' first test keeps Box2D's answers with it).
//
// A step finds every pair of shapes that touch (at least one on a Rigidbody2D, not both on the same
// body, on layers that meet) where the shapes stand, then moves the bodies by their velocities. A
// pair that touches now and did not at the last step began to touch: it is handed out as
// OnTriggerEnter2D to the enabled components of both objects after the step (see TriggerContacts),
// when the world may be changed freely. A shape made anew (its collider enabled again, or moved to
// another body) has touched nothing yet. A step of zero time (time scale 0) moves nothing but still
// finds the contacts of objects that were moved by their transforms.
//
// Contacts are found only between colliders whose layers meet (every pair of layers meets unless the
// game says otherwise, through Physics2D::IgnoreLayerCollision), as the layers stand at each step.
// Queries are not affected; they filter by their own layer masks.
//
// Box2D types are only named here; the headers stay in the physics sources.
#include "platform/math/Vector2.h"
#include "platform/physics/TriggerContacts.h"
#include "platform/scene/EngineModule.h"
#include "platform/scene/GameObject.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace platform {

class Collider2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld : public EngineModule {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void StepPhysics(float deltaTime) override;
    // Moves every body and shape to where its transform and collider say now. The queries call this
    // first, so they see objects moved earlier in the same frame; when no transform or collider shape
    // changed since the last call (the change counters say so) it costs one comparison.
    void SyncTransforms();

    // ---- called by the components' lifecycle hooks -------------------------------------------------
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    Rigidbody2D* AttachedRigidbody(const Collider2D& collider) const;
    Vector2 Velocity(const Rigidbody2D& body) const;
    void SetVelocity(Rigidbody2D& body, Vector2 velocity);

    // ---- which layers meet ---------------------------------------------------------------------------
    // Whether contacts are found between colliders on these layers (symmetric; a number outside
    // 0 … 31 always meets). A change also applies to shapes already touching: a pair that no longer
    // meets loses its contact, one that meets again begins anew where the shapes overlap.
    void SetLayersMeet(int layer1, int layer2, bool meet);
    bool LayersMeet(int layer1, int layer2) const;

    // ---- for the queries and tests ------------------------------------------------------------------
    // A shape's box in world units (see the top of this file).
    struct ShapeBox {
        float minX, minY, maxX, maxY;
    };
    // Calls visit(fixture, box) for the Box2D shape of every collider whose object is on a layer of
    // the mask, in no particular order, until visit returns false. Queries compare the box with
    // their reach first: nearly every search of a stage finds nothing.
    template <class Visit> void ForEachOnLayers(int layerMask, Visit&& visit) {
        if (ObjectLayer::changeCount() != listedLayerChanges_) RelistLayers();
        for (auto bits = static_cast<uint32_t>(layerMask); bits != 0; bits &= bits - 1)
            for (int slot : layerSlots_[static_cast<size_t>(std::countr_zero(bits))])
                if (b2Fixture* fixture = colliders_[static_cast<size_t>(slot)].fixture;
                    fixture && !visit(fixture, boxes_[static_cast<size_t>(slot)]))
                    return;
    }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int rigidbodyCount() const { return static_cast<int>(bodies_.size()); }

private:
    // Compared bit for bit, field by field in registers: a NaN equals itself (no endless updates),
    // -0 against 0 costs at worst one needless update.
    static bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    struct Pose {
        float x = 0.f, y = 0.f, rotation = 0.f;
        bool operator==(const Pose& o) const { return Same(x, o.x) && Same(y, o.y) && Same(rotation, o.rotation); }
    };
    struct ShapeInputs {
        float scaleX = 0.f, scaleY = 0.f, offsetX = 0.f, offsetY = 0.f, width = 0.f, height = 0.f;
        bool operator==(const ShapeInputs& o) const {
            return Same(scaleX, o.scaleX) && Same(scaleY, o.scaleY) && Same(offsetX, o.offsetX) &&
                   Same(offsetY, o.offsetY) && Same(width, o.width) && Same(height, o.height);
        }
    };
    // The shape in its body's frame: centre, angle (radians), half extents (a circle: radius twice).
    struct LocalShape {
        float x = 0.f, y = 0.f, angle = 0.f, halfX = 0.f, halfY = 0.f;
    };
    // The first fields are what every sync compares; they are read without touching Box2D.
    struct ColliderBinding {
        const Transform* transform = nullptr;
        Collider2D* collider = nullptr;
        const float* dimensions = nullptr;  // the box's size (two floats) or the circle's radius (one)
        bool isBox = false;
        bool ownsBody = false;          // a static body of its own (no rigidbody)
        bool onBodyObject = false;      // on the same object as its rigidbody
        Pose pose;                      // its transform's world pose when last pushed
        ShapeInputs inputs;             // what the shape was last built from
        Pose bodyPose;                  // the rigidbody's pose then (colliders on child objects)
        b2Fixture* fixture = nullptr;
        uint64_t shapeId = 0;           // which shape it is: a new one for every fixture made
        b2Body* body = nullptr;         // the body the shape is on
        Rigidbody2D* rigidbody = nullptr;
        const Transform* parentSeen = nullptr;  // parent when the attachment was last decided
        LocalShape local;
        bool watched = false;           // its transform's physicsSlot_ names this binding
        int layer = -1;                 // the list of layerSlots_ it is in (-1: none, a layer out of range)
        int layerIndex = -1;            // its place in that list
    };
    struct BodyBinding {
        const Transform* transform = nullptr;
        Pose pose;                      // its transform's world pose when last pushed or read back
        b2Body* body = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        float bodyX = 0.f, bodyY = 0.f; // the body's position then
    };

    static Pose ReadPose(const Transform& t);
    static ShapeInputs ReadShapeInputs(const ColliderBinding& binding);
    Rigidbody2D* NearestRigidbody(const Collider2D& collider) const;
    void Attach(ColliderBinding& binding, Rigidbody2D* rigidbody);
    void Detach(ColliderBinding& binding);
    void CreateFixture(ColliderBinding& binding);
    bool ComputeLocalShape(ColliderBinding& binding, LocalShape& out) const;
    void WriteShape(ColliderBinding& binding, const LocalShape& shape);
    void SyncCollider(ColliderBinding& binding);
    // Places the body (angle in radians) and refits the boxes of its shapes: over where each was and
    // where it is when `swept` and the move is no jump, where it is otherwise. A body of one
    // collider's own names its slot (onlySlot), which spares the walk over its shapes.
    void Place(b2Body& body, float x, float y, float angle, bool swept, int onlySlot = -1);
    void Refit(int slot);  // the box of one shape, where it stands
    void SyncBody(BodyBinding& body);  // placed where its transform stands, when that changed
    bool SyncRootCollider(ColliderBinding& binding);  // false: not on a root object, nothing done
    void Unwatch(ColliderBinding& binding);
    void ListLayer(int slot);    // into the list of its object's layer
    void UnlistLayer(int slot);
    void RelistLayers();         // after some object with colliders changed layer
    static void ClearDirtyTransforms();
    void CheckAttachments();
    void ApplyBodySettings();
    void FindContacts();   // the pairs touching now, against those of the last step
    void Advance(float h);
    void ReadBack();

    TriggerContacts contacts_;
    uint32_t layerMeets_[32];   // bit b of entry a: layers a and b meet
    std::unique_ptr<b2World> world_;
    std::vector<ColliderBinding> colliders_;
    std::vector<ShapeBox> boxes_;  // by slot, as colliders_; an empty box for a collider without a shape
    uint64_t shapesMade_ = 0;
    // The pairs of shapes (their shapeIds, smaller first) touching at the last step, sorted; and
    // the ones of this step while it is looked for.
    struct Pair {
        uint64_t first, second;
        bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
    };
    std::vector<Pair> touched_, touching_;
    // The contact search's lists (see FindContacts), kept between steps for their capacity and order.
    struct SweepEntry {
        float minY, maxY, minX, maxX;
        int slot;
        bool onBody;
    };
    std::vector<SweepEntry> sweep_;       // every box, by its lower edge
    std::vector<int> sweepOrder_;         // the slots in that order at the last step
    std::vector<uint8_t> onBody_;         // by slot, as boxes_: the collider's shape is on a Rigidbody2D's body
    std::vector<uint8_t> sweepListed_;    // by slot: in sweepOrder_ (while it is mended)
    std::vector<int> heldOnBodies_, heldOthers_;  // places in sweep_ of the boxes still reaching up
    std::vector<BodyBinding> bodies_;
    // Transform::changeCount and Collider2D::shapeChangeCount when the bindings were last compared.
    uint64_t syncedTransforms_ = ~uint64_t{0};
    uint64_t syncedShapes_ = ~uint64_t{0};
    uint64_t checkedParents_ = ~uint64_t{0};  // Transform::parentChangeCount at the last step
    bool attachmentsSettled_ = false;  // every collider had its shape after the last CheckAttachments
    // A sync looks only at the colliders whose transform wrote itself down as changed, plus those on
    // child objects (moved by their parents) and the bodies, unless it must look at all of them:
    // after a shape or parent change, after colliders came or went, or while some transform carries
    // more than one collider (only one of them can be written down).
    uint64_t syncedParents_ = ~uint64_t{0};
    bool collidersChanged_ = true;   // also set when a collider changed body, or a body came or went
    // As of the last whole walk: every body is on a root object whose transform is watched by a
    // collider on that body, so a body that moved is found through the transforms written down.
    bool bodiesWritten_ = false;
    int unwatched_ = 0;                  // colliders whose transform names another binding
    std::vector<int> childColliders_;    // bindings on child objects, as of the last whole walk
    std::vector<const Transform*> aboveChildren_;  // the transforms above them then (some twice)
    // What a collider on a child object was last synced from: the local values of its transform and
    // of every transform above it (its world pose and scale follow from them alone), its body's
    // pose and its shape. When none changed, the sync has nothing to do for it and is not called.
    struct ChildSeen {
        static constexpr int kDepth = 4;  // deeper chains are synced every time
        int depth = -1;                   // -1: nothing seen yet
        uint64_t shapeId = 0;
        Pose bodyPose;
        float locals[kDepth][7];
    };
    std::vector<ChildSeen> childSeen_;   // as childColliders_
    bool ChildUnchanged(ChildSeen& seen, const ColliderBinding& binding) const;  // and notes what it saw
    // The bindings by their objects' layers (as of ObjectLayer::changeCount() == listedLayerChanges_).
    std::array<std::vector<int>, 32> layerSlots_;
    uint64_t listedLayerChanges_ = 0;
};

}  // namespace platform
