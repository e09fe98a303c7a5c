#pragma once
// A scene object: name, tag, physics layer, active flag, a Transform and its components in the
// order they were added. Objects are created and owned by the engine (GameObject::Create,
// Resources::Instantiate) and belong to the scene that was active when they were created, unless
// DontDestroyOnLoad moved them out of it.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class PhysicsWorld;

// An object's physics layer (0 … 31): reads and assigns as an int. The physics world keeps the
// colliders in play listed by their objects' layers (a query asks those lists first whether
// anything of its layers is near); a change of layer on an object with colliders in play is counted,
// so that the world sorts its lists again before the next query.
class ObjectLayer {
public:
    ObjectLayer(int value = 0) : value_(value) {}  // NOLINT: an int in all but name
    ObjectLayer(const ObjectLayer& other) : value_(other.value_) {}
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int value) {
        if (value != value_ && colliders_ > 0) ++changeCount_;
        value_ = value;
        return *this;
    }
    operator int() const { return value_; }  // NOLINT
    // Changes of layer of objects with colliders in play, ever.
    static uint64_t changeCount() { return changeCount_; }

private:
    friend class PhysicsWorld;
    int value_ = 0;
    int colliders_ = 0;  // this object's colliders in the physics world
    static inline uint64_t changeCount_ = 0;
};

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    ObjectLayer layer = 0;

    // Creates an object in the active scene (under `parent` when given).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first live, active object with this name (inactive ones too when asked), or nullptr.
    static GameObject* Find(std::string_view name, bool includeInactive = false);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents, and alive. Kept up to date by SetActive and
    // SetParent, so asking costs nothing.
    bool activeInHierarchy() const { return activeInTree_ && alive(); }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool persistent() const { return persistent_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw->alive() ? raw : nullptr;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    explicit GameObject(std::string objectName);
    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // After a re-parent: tells the engine when the object's active state in the hierarchy flipped.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    // Recomputes the active-in-hierarchy state here and below after activeSelf or the parent changed.
    void RefreshActiveInHierarchy();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Bit j: components_[j] has no Update (LateUpdate) of its own, so the frame skips it.
    uint64_t noUpdateMask_ = 0;
    uint64_t noLateUpdateMask_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = true;  // this object and every parent are active themselves
    bool persistent_ = false;
    bool everActive_ = false;   // awoken its components at least once
    bool dying_ = false;        // its destruction has begun (its hooks are running)
    bool merged_ = false;       // in the engine's list of objects (no longer pending)
    bool inUpdateWalk_[2] = {false, false};  // in the engine's Update / LateUpdate walk
    int buildDepth_ = 0;        // >0 while a template or scene builder is still filling it in
    unsigned long long id_ = 0; // creation order
};

// Takes the object (and its children) out of play at once; memory is freed at the end of the frame.
// With a delay (scaled game time) the object stays in play until then.
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component);
// Keeps the object (a root object; a child is detached to the root first) across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace platform


// Component's template members, which need GameObject.
namespace platform {
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T, class... Args> T* Component::AddComponent(Args&&... args) {
    return owner_->AddComponent<T>(std::forward<Args>(args)...);
}
}  // namespace platform
