/*
 * Converts points, rotations and scales between a transform's own space and the world by recursing
 * through parent_, and edits the tree itself. Going outwards, a point is scaled, rotated and then
 * offset at each level; going inwards, the same steps are undone in reverse. The world setters
 * turn their argument into a local value and store it through the local setters, which count the
 * change. SetParent and DetachFromParent keep parent_ and the parent's children_ in step, and the
 * order of children_ is the sibling order.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Turns x and y about the z axis and leaves z alone: (1, 0, 0) by 90 degrees gives about (0, 1,
// 0). Zero degrees returns the input untouched, without rounding.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.f) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis whose divisor is practically zero gives 0 instead of infinity or NaN, so a zero scale
// cannot spread bad numbers through the tree.
Vector3 Div(Vector3 a, Vector3 b) {
    auto safe = [](float n, float d) { return std::fabs(d) > 1e-12f ? n / d : 0.f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

// With scale 2, rotation 90 and position (5, 0, 0), the local point (1, 0, 0) becomes (2, 0, 0),
// then (0, 2, 0), then (5, 2, 0) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition_ + Rotate(Mul(local, localScale_), localRotation_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// The ancestors have to be undone first, because localPosition_ is measured in the parent's space.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Div(Rotate(inParent - localPosition_, -localRotation_), localScale_);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

// Angles add up without wrapping: 300 under a parent at 100 reads 400.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const { return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_; }

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    NoteParentChange();  // its world pose is now its local one
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop; refused
    // The world pose and the active state depend on the old parent, so they are read before the
    // link is cut.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        // The whole moved subtree takes the new parent's survival across scene loads.
        std::vector<Transform*> stack{this};
        // Covers this transform and all its descendants. A move to the root skips this, and the
        // flags stay as they were.
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->owner_->persistent_ = newParent->owner_->persistent_;
            for (Transform* child : t->children_) stack.push_back(child);
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent scaled by 4 is stored as 0.5.
        SetLocalScale(parent_ ? Div(worldScale, parent_->lossyScale()) : worldScale);
    }
    // Needed even when the local values are kept, since no setter then records that the world pose
    // moved.
    NoteParentChange();
    owner_->RefreshActiveInHierarchy();
    owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// For "a/b" the head is "a" and the recursion looks for "b" below it. If the first "a" has no "b",
// the next sibling named "a" is tried.
Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (!child->owner_->alive() || child->owner_->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // This transform is already out of the list, so the index is its final place: among three
    // siblings the highest is 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The index only has to exceed the child count; the clamp brings it down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace platform
