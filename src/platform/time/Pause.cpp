/*
 * Keeps the list of reasons that halt the game and derives the time scale from it. Static calls
 * look up the running engine's module, and entries whose owner is gone are dropped before a query
 * reads the list. Each change to the list ends in Apply, so scale and list agree. Without an
 * engine, nothing counts as held and steering is allowed.
 */
#include "platform/time/Pause.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

std::string_view PauseReasonName(PauseReason reason) {
    switch (reason) {
        case PauseReason::PauseScreen: return "pause screen";
        case PauseReason::HelpPanel: return "help panel";
        case PauseReason::ResultScreen: return "result screen";
        case PauseReason::TutorialPanel: return "tutorial panel";
        case PauseReason::FocusLoss: return "focus loss";
        case PauseReason::Advert: return "advert";
        case PauseReason::SocialScreen: return "social screen";
        case PauseReason::Ready: return "ready";
    }
    return "?";
}

Pause* Pause::Find() { return Engine::HasCurrent() ? &Engine::Current().Module<Pause>() : nullptr; }

void Pause::Hold(PauseReason reason, Component* owner) {
    Pause* self = Find();
    if (!self) return;
    self->Prune();
    // The owned flag is stored apart because an empty Ref alone can't tell "never had an owner"
    // from "owner destroyed"; only the latter may be pruned.
    Entry entry{reason, Ref<Component>(owner), owner != nullptr};
    auto it = std::find_if(self->held_.begin(), self->held_.end(), [&](const Entry& e) { return e.reason == reason; });
    // Replacing in place keeps one entry per reason, which the size test in AllowSteering relies
    // on.
    if (it != self->held_.end()) *it = std::move(entry);
    else self->held_.push_back(std::move(entry));
    self->Apply();
}

void Pause::Release(PauseReason reason) {
    Pause* self = Find();
    if (!self) return;
    std::erase_if(self->held_, [&](const Entry& e) { return e.reason == reason || (e.owned && !e.owner); });
    self->Apply();
}

void Pause::ReleaseAll() {
    Pause* self = Find();
    if (!self) return;
    self->held_.clear();
    self->Apply();
}

bool Pause::IsHeld(PauseReason reason) {
    Pause* self = Find();
    if (!self) return false;
    self->Prune();
    return std::any_of(self->held_.begin(), self->held_.end(), [&](const Entry& e) { return e.reason == reason; });
}

bool Pause::AnyHeld() {
    Pause* self = Find();
    if (!self) return false;
    self->Prune();
    return !self->held_.empty();
}

bool Pause::AllowSteering() {
    Pause* self = Find();
    if (!self) return true;
    self->Prune();
    if (self->held_.empty()) return true;
    // With Ready alone the request goes ahead; with Ready and HelpPanel held the size is 2, so it
    // is refused and Ready stays held.
    if (self->held_.size() == 1 && self->held_.front().reason == PauseReason::Ready) {
        Release(PauseReason::Ready);
        return true;
    }
    return false;
}

void Pause::OnObjectDestroyed(GameObject& object) {
    // Called before the object's components read as gone: match them by their object.
    if (held_.empty()) return;
    if (std::erase_if(held_, [&](const Entry& e) { return e.owned && (!e.owner || &e.owner->gameObject() == &object); }) > 0)
        Apply();
}

void Pause::Prune() {
    // Apply runs only when an entry was dropped, so a prune that finds nothing leaves the time
    // scale untouched.
    if (std::erase_if(held_, [](const Entry& e) { return e.owned && !e.owner; }) > 0) Apply();
}

void Pause::Apply() const { Time::timeScale = held_.empty() ? 1.f : 0.f; }

}  // namespace platform
