/*
 * Ties a scene object to the current engine. Creation, lookup, activation and destruction are
 * passed on to Engine::Current(), while the object keeps its own active flags and component list.
 * When its own flag or its parent changes, the new state is worked out here and carried down the
 * tree.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name, bool includeInactive) {
    return Engine::Current().FindObject(name, includeInactive);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::Current().AllObjects(false))
        if (o->tag == tag) out.push_back(o);
    return out;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInTree_);
    if (now == activeInTree_) return;  // nothing below changes either
    // Stored before the walk below, because each child reads its parent's activeInTree_. Under an
    // inactive parent, a child with activeSelf_ true still gets false.
    activeInTree_ = now;
    if (merged_ && (inUpdateWalk_[0] || inUpdateWalk_[1])) Engine::Current().OnActiveInTreeChanged(this);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    // Setting the flag it already has never reaches the engine, nor does a call on a dead object.
    if (!alive() || activeSelf_ == active) return;
    Engine::Current().SetObjectActive(this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the engine hears of the component, since Component's own lookups go
    // through owner_.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(raw);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    if (!alive() || !Engine::HasCurrent()) return;
    Engine::Current().OnReparented(this, wasActive);
}

void Destroy(GameObject* object, float delay) {
    if (object) Engine::Current().DestroyObject(object, delay);
}

void Destroy(Component* component) {
    if (component) Engine::Current().DestroyComponent(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current().MakePersistent(object);
}

}  // namespace platform
