#pragma once
// The trigger contacts of one physics world: the step writes down each pair of colliders that
// begins to touch, and after the step Dispatch hands the pairs out as OnTriggerEnter2D, when
// handlers may create, destroy, move and query freely.
//
// Pairs go out in the order of their colliders' creation (the pair whose earlier-made collider was
// made first goes first, then by the other collider), not in the order the step found them: that
// follows the world's table of colliders, which changes as colliders come and go. A pair is skipped
// when either collider left play (destroyed, disabled, its object deactivated) since the step.
// Within a pair the components of the first collider's object hear first, then those of the second;
// a handler that takes either collider out of play ends the pair's delivery, so no component is
// told about a collider that is already gone.
#include "platform/scene/Object.h"

#include <vector>

namespace platform {

class Collider2D;

class TriggerContacts {
public:
    // While set (a frame cut into several steps), a pair that begins again is written down once.
    void SetOnePerPair(bool value) { onePerPair_ = value; }

    void Record(Collider2D* a, Collider2D* b);
    void Dispatch();

private:
    static void Deliver(Collider2D& receiver, Collider2D& other);

    struct Began {
        Ref<Collider2D> a, b;
        unsigned long long first = 0, second = 0;  // the colliders' creation numbers, smaller first
    };
    std::vector<Began> began_;
    std::vector<Began> dispatching_;
    bool onePerPair_ = false;
};

}  // namespace platform
