/*
 * Builds tween entries for the TweenModule and gives game code handles that hold only an id.
 * Transform and value tweens each pass through one shared builder, which checks the engine and the
 * target before adding an entry; on failure it logs and returns an empty handle. Settings, Kill
 * and IsActive look the entry up again by id on every call, so a handle may outlast its tween.
 */
#include "platform/time/Tween.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/TweenModule.h"
#include "platform/util/Log.h"

#include <cmath>
#include <memory>
#include <utility>

namespace platform {
namespace {

using Entry = TweenModule::Entry;
using Target = TweenModule::Target;

// Used only when creating, where a missing engine is worth an error; calls on an existing handle
// go through Lookup, which stays silent.
TweenModule* Module(const char* what) {
    if (!Engine::HasCurrent()) {
        Log::Error("Tween::{} needs a running engine (create an Engine or a Harness first)", what);
        return nullptr;
    }
    return &Engine::Current().Module<TweenModule>();
}

// A duration or speed from game code: negative and non-finite values would stall or never end.
float Checked(float value, const char* what, const char* quantity) {
    if (std::isfinite(value) && value >= 0.f) return value;
    Log::Warning("Tween::{} got a {} of {}; using 0, so it jumps to its end on its first step", what, quantity, value);
    return 0.f;
}

// A value tween may be owned by an object or by a component, and either leads to the same
// GameObject here. Any other kind of owner, or null, gives null, and the entry then has no object.
GameObject* ObjectOf(Object* owner) {
    if (auto* object = dynamic_cast<GameObject*>(owner)) return object;
    if (auto* component = dynamic_cast<Component*>(owner)) return &component->gameObject();
    return nullptr;
}

// Expects duration and speed already cleaned by the caller. Leaves `from` unset, since the start
// value is read only when the tween starts.
Tween TransformTween(const char* what, GameObject* object, Target target, Vector3 to, float duration, float speed) {
    TweenModule* module = Module(what);
    if (!module) return {};
    if (!object || !object->alive()) {
        Log::Warning("Tween::{} on an object that is gone; nothing is tweened", what);
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    // The Ref notices when the object is destroyed; the plain pointer below can't, so it is no
    // test of whether the target lives.
    e->owner = Ref<Object>(object);
    e->object = object;
    e->to = to;
    e->duration = duration;
    e->speed = speed;
    return module->Add(std::move(e));
}

Tween ValueTween(const char* what, Ref<Object> owner, Vector3 from, Vector3 to, float duration,
                 std::function<void(Vector3)> apply) {
    TweenModule* module = Module(what);
    if (!module) return {};
    if (!owner) {
        Log::Warning("Tween::{} with an owner that is gone; nothing is tweened", what);
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->target = Target::Value;
    // Must come before the move on the next line, which takes the reference out of `owner`.
    e->object = ObjectOf(owner.get());
    e->owner = std::move(owner);
    e->from = from;
    e->to = to;
    e->duration = Checked(duration, what, "duration");
    e->apply = std::move(apply);
    return module->Add(std::move(e));
}

// The module and tween behind a handle; both null when the tween is gone (or the engine is).
struct Found {
    TweenModule* module = nullptr;
    Entry* entry = nullptr;
};
// Id 0 is the empty handle. The entry pointer is meant for immediate use: callers fetch it anew
// instead of keeping it, because the entry may be gone by the next call.
Found Lookup(uint64_t id) {
    if (id == 0 || !Engine::HasCurrent()) return {};
    auto* module = Engine::Current().FindModule<TweenModule>();
    Entry* entry = module ? module->Find(id) : nullptr;
    return entry ? Found{module, entry} : Found{};
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------------

Tween Tween::Move(GameObject* object, Vector3 to, float duration) {
    return TransformTween("Move", object, Target::Position, to, Checked(duration, "Move", "duration"), 0.f);
}

Tween Tween::MoveLocal(GameObject* object, Vector3 to, float duration) {
    return TransformTween("MoveLocal", object, Target::LocalPosition, to, Checked(duration, "MoveLocal", "duration"), 0.f);
}

Tween Tween::MoveSpeed(GameObject* object, Vector3 to, float unitsPerSecond) {
    // No speed (or a nonsense one) would never arrive; the object jumps there instead, so that
    // whatever waits for the completion call still gets it.
    float speed = unitsPerSecond;
    if (!std::isfinite(speed) || speed <= 0.f) {
        Log::Warning("Tween::MoveSpeed got a speed of {}; the object jumps to its end on its first step "
                     "(give a speed above 0)", unitsPerSecond);
        speed = 0.f;
    }
    // Duration is passed as 0 because it depends on the distance at the start: 12 units at speed 8
    // take 1.5 seconds.
    return TransformTween("MoveSpeed", object, Target::Position, to, 0.f, speed);
}

Tween Tween::Scale(GameObject* object, Vector3 to, float duration) {
    return TransformTween("Scale", object, Target::Scale, to, Checked(duration, "Scale", "duration"), 0.f);
}

Tween Tween::RotateZ(GameObject* object, float toDegrees, float duration) {
    // The angle travels in x of the vector, so a rotation shares the entry layout of the other
    // transform tweens.
    return TransformTween("RotateZ", object, Target::RotationZ, {toDegrees, 0.f, 0.f},
                          Checked(duration, "RotateZ", "duration"), 0.f);
}

Tween Tween::Float(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> apply) {
    // An empty function is passed on as empty. Wrapped in the lambda below it would look callable
    // and throw std::bad_function_call at the first value.
    if (!apply) return ValueTween("Float", std::move(owner), {from, 0.f}, {to, 0.f}, duration, nullptr);
    return ValueTween("Float", std::move(owner), {from, 0.f}, {to, 0.f}, duration,
                      [fn = std::move(apply)](Vector3 v) { fn(v.x); });
}

Tween Tween::Vec2(Ref<Object> owner, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> apply) {
    if (!apply) return ValueTween("Vec2", std::move(owner), from, to, duration, nullptr);
    // Both ends are widened to Vector3 for the shared builder, and the lambda drops z again before
    // calling `apply`.
    return ValueTween("Vec2", std::move(owner), from, to, duration,
                      [fn = std::move(apply)](Vector3 v) { fn(Vector2{v.x, v.y}); });
}

Tween Tween::Vec3(Ref<Object> owner, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> apply) {
    return ValueTween("Vec3", std::move(owner), from, to, duration, std::move(apply));
}

int Tween::KillAll(GameObject* object, bool complete) {
    // No engine or no module means there are no tweens, so the answer is 0 without a log entry.
    if (!object || !Engine::HasCurrent()) return 0;
    auto* module = Engine::Current().FindModule<TweenModule>();
    return module ? module->KillAll(object, complete) : 0;
}

// ---- settings -------------------------------------------------------------------------------------

Tween Tween::Ease(platform::Ease ease) const {
    // The setting lands in the shared entry, not in the handle, so every copy of the handle refers
    // to the changed tween.
    if (Entry* e = Lookup(id_).entry) e->ease = ease;
    return *this;
}

Tween Tween::Delay(float seconds) const {
    // NaN and infinity also become 0, without a warning; an infinite delay would never run out.
    if (Entry* e = Lookup(id_).entry) e->delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween Tween::Loops(int cycles, LoopType type) const {
    if (Entry* e = Lookup(id_).entry) {
        // Stores either a positive count or exactly -1: 0 becomes 1, 3 stays 3 and -5 becomes -1.
        e->loops = cycles == 0 ? 1 : (cycles < 0 ? -1 : cycles);
        e->loopType = type;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> onComplete) const {
    // Lookup can still return an entry already marked dead, so the flag is tested here; such an
    // entry keeps the callback it had.
    if (Entry* e = Lookup(id_).entry; e && !e->dead) e->onComplete = std::move(onComplete);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (Entry* e = Lookup(id_).entry) e->unscaled = unscaled;
    return *this;
}

void Tween::Kill(bool complete) const {
    Found found = Lookup(id_);
    // Found holds both pointers or neither, so testing the entry covers the module too.
    if (found.entry) found.module->Kill(*found.entry, complete);
}

bool Tween::IsActive() const {
    Entry* e = Lookup(id_).entry;
    // Finding an entry isn't enough to call it active; the module makes the final decision.
    return e && TweenModule::IsActive(*e);
}

}  // namespace platform
