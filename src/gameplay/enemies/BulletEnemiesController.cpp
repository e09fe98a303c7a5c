/*
 * Handles a projectile from Start to its removal: Start schedules either a burst or plain
 * destruction, and a hero's touch is routed to a burst, a slow or direct damage. Both the timer
 * and a touch can reach FinishTween, so they share burst_, which lets only the first one through.
 */
#include "gameplay/enemies/BulletEnemiesController.h"

#include "gameplay/common/Fighter.h"
#include "gameplay/enemies/EnemyBurst.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

void BulletEnemiesController::Start() {
    if (isExplode) Invoke(kFinishTween, timeExplode, [this] { FinishTween(); });
    else platform::Destroy(&gameObject(), kLifetime);
}

void BulletEnemiesController::OnTriggerEnter2D(platform::Collider2D& other) {
    platform::GameObject& touched = other.gameObject();
    if (burst_ || !(touched.CompareTag("Hero") || touched.CompareTag("Player"))) return;
    if (isExplode) {
        // FinishTween destroys the projectile on both of its paths, so checkTriggerBullet is
        // skipped.
        FinishTween();
        return;
    }
    if (isSlow) {
        auto* hero = touched.GetComponent<HeroesController>();
        if (hero && hero->swipeHero) hero->swipeHero->SlowHeroes();
    } else if (auto* hero = touched.GetComponent<Fighter>()) {
        hero->TakeHit(damageBl);
    }
    checkTriggerBullet();
}

void BulletEnemiesController::FinishTween() {
    if (burst_) return;
    burst_ = true;
    if (!Eff.empty()) InstanceEff();
    else platform::Destroy(&gameObject());
}

void BulletEnemiesController::InstanceEff() {
    platform::Vector3 at = transform().position();
    // If no effect is created, the projectile is still destroyed below, only without handing on
    // its damage.
    if (platform::GameObject* eff = EnemyTemplates::Instance(Eff, platform::Vector3{at.x, at.y, 0.f}))
        if (auto* blast = eff->GetComponent<EnemyBurst>()) blast->damage = damageBl;
    platform::Destroy(&gameObject());
}

void BulletEnemiesController::checkTriggerBullet() {
    if (isDestroy) platform::Destroy(&gameObject());
}
