#pragma once
// Small builders for the physics tests: objects with one collider, optionally a Rigidbody2D, and a
// component that writes down every trigger enter it hears of.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

// Writes down the name of the other object of every contact that begins.
class EnterLog : public Component {
public:
    std::vector<std::string> others;
    void OnTriggerEnter2D(Collider2D& other) override { others.push_back(other.gameObject().name); }
    int count() const { return static_cast<int>(others.size()); }
};

struct Setup {
    Vector2 at{};
    bool rigidbody = false;
    const char* layer = "Default";
    float rotation = 0.f;
    Transform* parent = nullptr;
};

inline GameObject* MakeObject(const std::string& name, const Setup& setup) {
    GameObject* o = GameObject::Create(name, setup.parent);
    o->transform().SetPosition(setup.at);
    o->transform().SetRotation(setup.rotation);
    o->layer = LayerMask::NameToLayer(setup.layer);
    o->AddComponent<EnterLog>();
    if (setup.rigidbody) o->AddComponent<Rigidbody2D>();
    return o;
}

inline GameObject* MakeCircle(const std::string& name, float radius, const Setup& setup) {
    GameObject* o = MakeObject(name, setup);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->isTrigger = true;
    return o;
}

inline GameObject* MakeBox(const std::string& name, Vector2 size, const Setup& setup) {
    GameObject* o = MakeObject(name, setup);
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->isTrigger = true;
    return o;
}

inline EnterLog& Enters(GameObject* o) { return *o->GetComponent<EnterLog>(); }

inline void Teleport(GameObject* o, Vector2 to) { o->transform().SetPosition(to); }

}  // namespace physics_test
