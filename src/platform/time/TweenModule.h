#pragma once
// The engine module that owns and steps every tween, at step 4 of the frame after the scheduled
// calls and routines. Game code uses the `Tween` handles; this is the storage behind them.
//
// Tweens live in one vector ordered by id (ids only grow, so appending keeps the order and a
// handle finds its tween by binary search). Each tween is a separate heap block, so a tween stays
// put while its own callback runs even if that callback creates more tweens. Dead tweens are
// marked, then compacted at the end of the step: stepping allocates nothing in steady state.
#include "platform/math/Vector2.h"
#include "platform/scene/EngineModule.h"
#include "platform/scene/Object.h"
#include "platform/time/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TweenModule : public EngineModule {
public:
    explicit TweenModule(Engine&) {}

    enum class Target { Position, LocalPosition, Scale, RotationZ, Value };

    struct Entry {
        uint64_t id = 0;
        Target target = Target::Value;
        Ref<Object> owner;             // the tween dies with it
        GameObject* object = nullptr;  // the owner's object; only read while the owner is alive
        Vector3 from{}, to{};          // rotation and float values use x
        float duration = 0.f;
        float speed = 0.f;             // > 0: the duration follows from the distance at start
        float delay = 0.f;
        int loops = 1;                 // < 0: forever
        LoopType loopType = LoopType::Restart;
        platform::Ease ease = platform::Ease::OutQuad;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        uint64_t createdFrame = 0;
        double clock = 0.0;            // seconds since creation (delay included)
        std::function<void(Vector3)> apply;  // value tweens
        std::function<void()> onComplete;
    };

    // Takes the tween into play and returns its handle. An owner that is gone gives an empty handle.
    Tween Add(std::unique_ptr<Entry> entry);
    // The tween behind a handle, dead or alive, until it is compacted away; nullptr after that.
    Entry* Find(uint64_t id);

    void Kill(Entry& entry, bool complete);
    int KillAll(const GameObject* object, bool complete);
    static bool IsActive(const Entry& entry) { return !entry.dead && entry.owner.alive(); }

    void StepTweens() override;

    // Tweens still in play (for tests and the debugger).
    size_t activeCount() const;

private:
    void Advance(Entry& entry);
    void Begin(Entry& entry);
    void Finish(Entry& entry);
    void Write(Entry& entry, Vector3 value);

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace platform
