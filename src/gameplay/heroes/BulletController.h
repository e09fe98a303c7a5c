#pragma once
// A hero's projectile. Two kinds of flight share it:
// - a physics shot (Kai, Trent, Yoi, and Kai's and Hawk's skills): pushed once by the firing hero,
//   it hits the first enemy it touches for `damageBl` and is destroyed there (`isDestroy`), or flies
//   on through every enemy it meets (`isDestroy` false); it lives `duration` seconds at most;
// - a lob (Semu, Taz, `isExplode`): MoveTweenSemu / MoveTweenTaz send it at 8 units per second to a
//   point fixed when it was fired; it bursts there, or earlier on the first enemy it touches, into
//   a blast of `Eff` with `damageBl` and `radius` (see EffectHitTargetController).
// Only objects tagged "Enemy" count; they are hit through their Fighter. Configured on the
// templates: duration, isExplode, isDestroy, Eff.
#include "platform/math/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/time/Tween.h"

#include <string>

class BulletController : public platform::Component {
public:
    static constexpr float kFlightSpeed = 8.f;  // units per second of a lob

    float damageBl = 0.f;
    float radius = 0.f;           // burst radius, set by MoveTweenSemu / MoveTweenTaz
    float duration = 1.f;         // configured: lifetime of a shot that does not burst
    float distanceExplode = 0.f;  // configured; nothing reads it
    bool isExplode = false;       // configured
    bool isDestroy = true;        // configured
    std::string Eff;              // configured: template of the burst (carries an EffectHitTargetController)

    // Flies to pos at 8 units per second, then bursts with the given radius. The point does not
    // follow the enemy.
    void MoveTweenSemu(platform::Vector3 pos, float _radius);
    void MoveTweenTaz(platform::Vector3 pos, float _radius) { MoveTweenSemu(pos, _radius); }
    // End of flight: the burst.
    void FinishTween();
    // A blast of Eff here with damageBl and radius; the projectile goes. A burst projectile does
    // not burst again.
    void Explode();
    // Eff here without damage; the projectile goes.
    void InstanceEff();
    void checkTriggerBullet();

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    bool gone_ = false;
    platform::Tween flight_;
};
