#include "platform/physics/TriggerContacts.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace platform {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Box2D's callback during the step: it only writes the pair down.
class Recorder : public b2ContactListener {
public:
    explicit Recorder(TriggerContacts& contacts) : contacts_(contacts) {}
    void BeginContact(b2Contact* contact) override {
        contacts_.Record(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }

private:
    TriggerContacts& contacts_;
};

}  // namespace

TriggerContacts::TriggerContacts() : listener_(std::make_unique<Recorder>(*this)) {}

TriggerContacts::~TriggerContacts() = default;

void TriggerContacts::Record(Collider2D* a, Collider2D* b) {
    if (!a || !b) return;
    if (onePerPair_)
        for (const auto& [x, y] : began_)
            if ((x.get() == a && y.get() == b) || (x.get() == b && y.get() == a)) return;
    began_.emplace_back(Ref<Collider2D>(a), Ref<Collider2D>(b));
}

void TriggerContacts::Dispatch() {
    if (began_.empty()) return;
    std::swap(began_, dispatching_);  // both keep their capacity: no allocation in steady play
    for (auto& [a, b] : dispatching_) {
        Collider2D* first = a.get();
        Collider2D* second = b.get();
        if (!first || !second || !first->isActiveAndEnabled() || !second->isActiveAndEnabled()) continue;
        Deliver(*first, *second);
        Deliver(*second, *first);
    }
    dispatching_.clear();
}

void TriggerContacts::Deliver(Collider2D& receiver, Collider2D& other) {
    const auto& components = receiver.gameObject().components();
    // A handler may add components: those first hear of contacts that begin later.
    size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        if (!receiver.isActiveAndEnabled() || !other.isActiveAndEnabled()) return;
        Component* c = components[i].get();
        if (!c->alive() || !c->enabled()) continue;
        c->OnTriggerEnter2D(other);
    }
}

}  // namespace platform
