#include "platform/time/TweenModule.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

// tweeny's headers use fixed-width integer types without including <cstdint> themselves.
#include <cstdint>
#include <tweeny/easing.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {
namespace {

// Ids are unique in the whole process, so a handle kept from an earlier engine (an earlier test
// harness) can never name a tween of the current one.
uint64_t g_nextTweenId = 1;

// Same tolerance as the engine's scheduled calls: 60 steps of 1/60 s make one second.
constexpr double kTimeEpsilon = 1e-6;

// Eased progress for linear progress p in 0 … 1 (OutBack leaves 0 … 1 on the way).
float Evaluate(Ease ease, float p) {
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear: return easing::linear.run(p, 0.f, 1.f);
        case Ease::OutBack: return easing::backOut.run(p, 0.f, 1.f);
        case Ease::OutQuad: return easing::quadraticOut.run(p, 0.f, 1.f);
        case Ease::OutSine: return easing::sinusoidalOut.run(p, 0.f, 1.f);
        case Ease::InQuad: return easing::quadraticIn.run(p, 0.f, 1.f);
        case Ease::InOutSine: return easing::sinusoidalInOut.run(p, 0.f, 1.f);
    }
    return p;
}

}  // namespace

Tween TweenModule::Add(std::unique_ptr<Entry> entry) {
    assert(entry);
    if (!entry || !entry->owner) return {};
    entry->id = g_nextTweenId++;
    entry->createdFrame = Time::frameCount;
    uint64_t id = entry->id;
    entries_.push_back(std::move(entry));
    return Tween(id);
}

TweenModule::Entry* TweenModule::Find(uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t key) { return e->id < key; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

size_t TweenModule::activeCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return IsActive(*e); }));
}

void TweenModule::Kill(Entry& entry, bool complete) {
    if (!IsActive(entry)) {
        entry.dead = true;
        return;
    }
    if (complete) Finish(entry);
    else entry.dead = true;
}

int TweenModule::KillAll(const GameObject* object, bool complete) {
    if (!object) return 0;
    int killed = 0;
    // Index loop over the tweens that exist now: completion calls may add more (each entry is its
    // own heap block, so `e` stays valid while the vector grows).
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!IsActive(e) || e.object != object) continue;
        ++killed;
        Kill(e, complete);
    }
    return killed;
}

void TweenModule::StepTweens() {
    // Tweens added while stepping (from a callback) are appended and first step next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (!e.owner) {
            e.dead = true;  // its target was destroyed: no write, no completion call
            continue;
        }
        if (e.createdFrame == Time::frameCount) continue;  // made during this frame
        Advance(e);
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !IsActive(*e); });
}

void TweenModule::Advance(Entry& e) {
    e.clock += e.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (e.clock + kTimeEpsilon < e.delay) return;
    if (!e.started) Begin(e);
    double local = std::max(0.0, e.clock - e.delay);
    double span = e.duration;
    if (span <= 0.0 || (e.loops > 0 && local + kTimeEpsilon >= span * e.loops)) {
        Finish(e);
        return;
    }
    double cycles = local / span;
    double whole = std::floor(cycles);
    float progress = Mathf::Clamp01(static_cast<float>(cycles - whole));
    // A back-and-forth cycle plays the forward one in reverse, easing included.
    if (e.loopType == LoopType::Yoyo && std::fmod(whole, 2.0) >= 1.0) progress = 1.f - progress;
    float k = Evaluate(e.ease, progress);
    Write(e, e.from + (e.to - e.from) * k);
}

void TweenModule::Begin(Entry& e) {
    e.started = true;
    if (e.target != Target::Value) {
        const Transform& t = e.object->transform();
        switch (e.target) {
            case Target::Position: e.from = t.position(); break;
            case Target::LocalPosition: e.from = t.localPosition(); break;
            case Target::Scale: e.from = t.localScale(); break;
            case Target::RotationZ: e.from = {t.rotation(), 0.f, 0.f}; break;
            case Target::Value: break;
        }
    }
    if (e.speed > 0.f) e.duration = Vector3::Distance(e.from, e.to) / e.speed;
}

void TweenModule::Finish(Entry& e) {
    e.dead = true;  // first, so that anything the callbacks do to this tween is a no-op
    if (!e.owner) return;
    if (!e.started) Begin(e);
    bool backAtStart = e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0;
    Write(e, backAtStart ? e.from : e.to);
    if (!e.owner) return;  // the last write destroyed the target
    // Moved out: the callback may add tweens or kill this one while it runs.
    auto done = std::move(e.onComplete);
    e.onComplete = nullptr;
    if (done) done();
}

void TweenModule::Write(Entry& e, Vector3 value) {
    switch (e.target) {
        case Target::Position: e.object->transform().SetPosition(value); break;
        case Target::LocalPosition: e.object->transform().SetLocalPosition(value); break;
        case Target::Scale: e.object->transform().SetLocalScale(value); break;
        case Target::RotationZ: e.object->transform().SetRotation(value.x); break;
        case Target::Value:
            if (e.apply) e.apply(value);
            break;
    }
}

}  // namespace platform
