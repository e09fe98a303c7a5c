#pragma once
// Tweens: a value that runs from where it is to a target over some seconds along an easing curve.
//
//   Tween::Scale(star, Vector3::one(), 0.5f).Ease(Ease::OutBack);
//   Tween::MoveSpeed(bullet, aim, 8.f).Ease(Ease::Linear).OnComplete([this] { FinishTween(); });
//   Tween::Float(image, 1.f, 0.f, 0.2f, [image](float a) { image->alpha = a; }).Ease(Ease::Linear);
//
// A `Tween` is a small weak handle: every call on it is safe after the tween has ended or died
// (it then does nothing, and IsActive() is false). Settings are meant to be chained right after
// creation, before the tween's first step.
//
// Conventions:
// - Tweens run in scaled game time (a time scale of 0 halts them) unless SetUnscaled(true).
// - A tween made during a frame takes its first step in the next frame, so it lasts its duration
//   from the moment it was made, like a scheduled call. Delays count from the same moment.
// - Transform tweens read their start value when they start (after the delay), not when made.
// - The default easing is Ease::OutQuad, as in the tweening libraries this API imitates.
// - The last step writes the exact end value: `to`, or the start value after an even number of
//   back-and-forth cycles.
// - A tween dies with its target (the object, or the owner of a value tween): no further write,
//   and no completion call.
// - Loops count cycles: Loops(2, LoopType::Yoyo) goes there and back once. -1 loops forever
//   (such a tween never completes by itself; Kill it or let it die with its target).
#include "platform/math/Vector2.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <functional>

namespace platform {

class GameObject;

enum class Ease { Linear, OutBack, OutQuad, OutSine, InQuad, InOutSine };

enum class LoopType {
    Restart,  // each cycle starts again from the start value
    Yoyo,     // every other cycle runs backwards
};

class Tween {
public:
    // An empty handle: IsActive() is false and every setting does nothing.
    Tween() = default;

    // ---- transform tweens (the target object is also the owner) ----------------------------------
    // World position.
    static Tween Move(GameObject* object, Vector3 to, float duration);
    static Tween MoveLocal(GameObject* object, Vector3 to, float duration);
    // World position at a constant speed: the duration is the distance ÷ speed, measured when the
    // tween starts. The easing still shapes the motion within that time.
    static Tween MoveSpeed(GameObject* object, Vector3 to, float unitsPerSecond);
    // Local scale.
    static Tween Scale(GameObject* object, Vector3 to, float duration);
    // World rotation about z in degrees. The angle is interpolated as a number, so 0 → 360 is
    // one whole turn (and 350 → 10 turns back the long way).
    static Tween RotateZ(GameObject* object, float toDegrees, float duration);

    // ---- value tweens, for other engine parts to build their own on ------------------------------
    // `apply` receives each new value; it is not called again once `owner` (any object or
    // component) is destroyed. `apply` may create, kill or destroy anything.
    static Tween Float(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> apply);
    static Tween Vec2(Ref<Object> owner, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> apply);
    static Tween Vec3(Ref<Object> owner, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> apply);

    // Kills every live tween whose target is this object or one of its components (not those of
    // its children). With `complete`, each first jumps to its end and gets its completion call.
    // Returns how many were killed.
    static int KillAll(GameObject* object, bool complete = false);

    // ---- settings (chainable) ------------------------------------------------------------------
    Tween Ease(platform::Ease ease) const;
    // Seconds before the tween starts (once, not before every loop). Negative counts as 0.
    Tween Delay(float seconds) const;
    // Number of cycles (0 counts as 1; any negative number loops forever).
    Tween Loops(int cycles, LoopType type = LoopType::Restart) const;
    // Called once, after the last cycle (or on Kill(true)); not called when the tween is killed
    // without completing or dies with its target. Replaces an earlier callback.
    Tween OnComplete(std::function<void()> onComplete) const;
    // Runs in real time, ignoring the time scale (pause screens).
    Tween SetUnscaled(bool unscaled = true) const;

    // Stops the tween where it is; with `complete`, it first jumps to its end value (a tween that
    // loops forever jumps to `to`) and gets its completion call.
    void Kill(bool complete = false) const;
    // True while the tween still runs (waiting out its delay counts) and its target is alive.
    bool IsActive() const;

    bool operator==(const Tween&) const = default;

private:
    explicit Tween(uint64_t id) : id_(id) {}
    friend class TweenModule;

    uint64_t id_ = 0;
};

}  // namespace platform
