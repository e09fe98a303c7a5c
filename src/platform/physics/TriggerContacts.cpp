#include "platform/physics/TriggerContacts.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstdint>

namespace platform {

void TriggerContacts::Record(Collider2D* a, Collider2D* b) {
    if (!a || !b) return;
    if (onePerPair_)
        for (const Began& p : began_)
            if ((p.a.get() == a && p.b.get() == b) || (p.a.get() == b && p.b.get() == a)) return;
    const unsigned long long sa = a->serial(), sb = b->serial();
    began_.push_back(Began{Ref<Collider2D>(a), Ref<Collider2D>(b), std::min(sa, sb), std::max(sa, sb)});
}

void TriggerContacts::Dispatch() {
    if (began_.empty()) return;
    std::swap(began_, dispatching_);  // both keep their capacity: no allocation in steady play
    // A pair begins at most once a frame, so the keys are distinct and the order is total.
    std::sort(dispatching_.begin(), dispatching_.end(), [](const Began& x, const Began& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    for (Began& pair : dispatching_) {
        Collider2D* first = pair.a.get();
        Collider2D* second = pair.b.get();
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
