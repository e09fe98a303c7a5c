/*
 * Passes a component's requests to the current engine, with the component as owner of its
 * scheduled calls and routines. Those calls need a running engine; SetEnabled also works without
 * one.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Here just the flag changes and no hook runs; the engine reads it once the component is
    // attached.
    if (!owner_ || !Engine::HasCurrent()) {
        enabled_ = value;
        return;
    }
    Engine::Current().SetComponentEnabled(this, value);
}

// Unlike inPlay, this can already be true during a build, before Awake.
bool Component::isActiveAndEnabled() const { return enabled_ && alive() && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    Engine::Current().AddInvoke(this, name, delay, -1.f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    Engine::Current().AddInvoke(this, name, delay, rate, std::move(call));
}

// A null name, as in the overloads without arguments, matches every name.
void Component::CancelInvoke(const std::string& name) { Engine::Current().CancelInvoke(this, &name); }
void Component::CancelInvoke() { Engine::Current().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Current().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return Engine::Current().IsInvoking(this, nullptr); }

RoutineId Component::StartRoutine(Routine routine) { return Engine::Current().AddRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(this, id); }
// Deactivating the object makes this same engine call; SetEnabled(false) does not.
void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace platform
