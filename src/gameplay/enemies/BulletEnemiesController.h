#pragma once
// An enemy's projectile (seed, witch-fire bolt, web, arrow). It is pushed once by its shooter and
// flies on its rigid body; when its trigger area begins to touch a hero (tag "Hero" or "Player")
// it does one of three things, as its template is configured:
//   isExplode  bursts into its effect `Eff` there (the burst, not the projectile, hurts: it gets
//              the projectile's damage); the projectile is gone
//   isSlow     slows the hero chain (SwipeHeroes::SlowHeroes), no damage
//   otherwise  the hero takes `damageBl`
// and then, with `isDestroy`, it is destroyed; without, it flies on through the chain and can
// strike more heroes. Anything else it touches (walls, enemies, pickups) changes nothing.
//
// Lifetime: a projectile that meets no hero is gone 0.8 s after it was fired. An exploding one
// bursts where it is after `timeExplode` seconds instead, so a missed bolt lands and never flies
// on beyond the walls for ever.
#include "platform/scene/Component.h"

#include <string>

class BulletEnemiesController : public platform::Component {
public:
    static constexpr float kLifetime = 0.8f;
    static constexpr const char* kFinishTween = "FinishTween";

    float damageBl = 0.f;         // set by the shooter
    float distanceExplode = 0.f;  // configured; not used by the game
    bool isExplode = false;       // configured
    bool isSlow = false;          // configured
    bool isDestroy = true;        // configured
    std::string Eff;              // configured: the burst of an exploding projectile
    float timeExplode = 1.f;      // configured: an exploding projectile that meets no hero bursts then

    // The burst: Eff at the projectile's position, unrotated, then the projectile is destroyed.
    void FinishTween();
    void InstanceEff();
    void checkTriggerBullet();

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    bool burst_ = false;
};
