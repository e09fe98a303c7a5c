#pragma once
// Position, rotation (degrees about z, counter-clockwise) and scale of a scene object, relative to
// its parent. World values are computed on demand by walking up the parents; hierarchies in this
// game are shallow (a character and its graphic, a window and its widgets).
#include "platform/math/Vector2.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    // Local values, relative to the parent (world values when there is none).
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 local) {
        if (!(local == localPosition_)) Changed();
        localPosition_ = local;
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (degrees != localRotation_) Changed();
        localRotation_ = degrees;
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        if (!(scale == localScale_)) Changed();
        localScale_ = scale;
    }
    // Counts every change of any transform's local values or parent (all objects, all engines), so
    // that a cache of world poses (the physics world's) can tell in one comparison that nothing moved.
    static uint64_t changeCount() { return changes_; }
    // Counts only the changes of parent (a part of changeCount).
    static uint64_t parentChangeCount() { return parentChanges_; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). With worldPositionStays the object keeps its world
    // position, rotation and scale; otherwise its local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // First direct child with this name; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class GameObject;
    friend class Engine;
    friend class PhysicsWorld;
    void DetachFromParent();

    // A transform a collider sits on (physicsSlot_ >= 0) writes itself down once when it changes,
    // so that the physics world looks only at those before a query instead of at every collider.
    void Changed() {
        ++changes_;
        if (physicsSlot_ >= 0 && !physicsDirty_) {
            physicsDirty_ = true;
            physicsDirtyList_.push_back(this);
        }
    }
    static inline std::vector<Transform*> physicsDirtyList_;

    static void NoteParentChange() {
        ++changes_;
        ++parentChanges_;
    }
    static inline uint64_t changes_ = 0;
    static inline uint64_t parentChanges_ = 0;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    Vector3 localPosition_{};
    float localRotation_ = 0.f;
    Vector3 localScale_{1.f, 1.f, 1.f};
    int physicsSlot_ = -1;       // the physics world's collider on this transform (one of them)
    bool physicsDirty_ = false;  // in physicsDirtyList_
    std::vector<Transform*> children_;
};

}  // namespace platform
