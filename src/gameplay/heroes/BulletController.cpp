/*
 * Carries a hero's projectile from launch to its single ending. Touching an enemy either bursts it
 * through Explode or passes damageBl to the enemy's Fighter, after which checkTriggerBullet
 * decides whether it flies on. A lob also reaches Explode when its tween completes. The endings
 * share gone_, set before the object is destroyed, so a later contact or second ending does
 * nothing.
 */
#include "gameplay/heroes/BulletController.h"

#include "gameplay/common/Fighter.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

void BulletController::Start() {
    // A bursting projectile gets no timer, so duration cannot cut its flight short.
    if (!isExplode) platform::Destroy(&gameObject(), duration);
}

void BulletController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (gone_ || other.gameObject().tag != "Enemy") return;
    if (isExplode) {
        Explode();
        return;
    }
    Fighter* enemy = other.gameObject().GetComponent<Fighter>();
    if (!enemy) enemy = other.gameObject().GetComponentInParent<Fighter>();
    if (!enemy || !enemy->IsAlive()) return;
    enemy->TakeHit(damageBl);
    checkTriggerBullet();
}

void BulletController::MoveTweenSemu(platform::Vector3 pos, float _radius) {
    radius = _radius;
    flight_ = platform::Tween::MoveSpeed(&gameObject(), pos, kFlightSpeed)
                  .Ease(platform::Ease::Linear)
                  .OnComplete([this] { FinishTween(); });
}

void BulletController::FinishTween() { Explode(); }

void BulletController::Explode() {
    if (gone_) return;
    gone_ = true;
    flight_.Kill();
    platform::GameObject* blast = platform::Resources::Instantiate(Eff, transform().position());
    if (blast)
        if (auto* hit = blast->GetComponent<EffectHitTargetController>()) hit->SetAttributeExplode(damageBl, radius);
    platform::Destroy(&gameObject());
}

void BulletController::InstanceEff() {
    if (gone_) return;
    gone_ = true;
    flight_.Kill();
    platform::Resources::Instantiate(Eff, transform().position());
    platform::Destroy(&gameObject());
}

void BulletController::checkTriggerBullet() {
    // With isDestroy false, gone_ stays false and the next enemy touched is hit too.
    if (!isDestroy) return;
    gone_ = true;
    platform::Destroy(&gameObject());
}
