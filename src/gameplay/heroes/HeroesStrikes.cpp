// The ways the hero kinds strike, shared by their Attack and Skill: a slash that splits its damage,
// a physics shot, a lob that bursts, a blast.
#include "gameplay/common/Fighter.h"
#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/heroes/HeroesController.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "services/AudioController.h"

#include <cmath>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSlashArtTurn = 90.f;  // the slash art swings over its top: turned back a quarter

}  // namespace

// Right gives 0, up 90, left 180 and down −90.
float HeroesController::AngleOf(Vector2 v) { return std::atan2(v.y, v.x) * kDegreesPerRadian; }

AudioController* HeroesController::Audio() {
    // Asks for the instance only when one exists; callers test the result for null.
    return AudioController::HasInstance() ? AudioController::Instance() : nullptr;
}

Fighter* HeroesController::FighterOf(const GameObject* enemy) {
    if (!enemy) return nullptr;
    auto* fighter = const_cast<GameObject*>(enemy)->GetComponent<Fighter>();
    // Dead fighters are refused here, so callers that go through this do not hit an enemy already
    // killed.
    return fighter && fighter->IsAlive() ? fighter : nullptr;
}

GameObject* HeroesController::FirstAround() const {
    // Takes the order in which the physics query reported the colliders, not the nearest;
    // references that have become empty are passed over.
    for (const auto& c : hit)
        if (c) return &c->gameObject();
    return nullptr;
}

GameObject* HeroesController::FrontTarget() const { return hit2 ? &hit2->gameObject() : nullptr; }

GameObject* HeroesController::InstanceOnHero(const std::string& path, float degrees) {
    GameObject* effect = platform::Resources::Instantiate(path, &transform());
    if (!effect) return nullptr;
    effect->transform().SetLocalPosition({});
    effect->transform().SetLocalRotation(degrees);
    return effect;
}

void HeroesController::Slash(float degrees) {
    // Shown before the target check, so the swing appears even with no one to hit.
    InstanceOnHero(effAttack, degrees - kSlashArtTurn);
    if (listEnemies.empty()) return;
    // Fixed before the first hit: damage 30 on four enemies is 7.5 each, and the share of one that
    // dies meanwhile is not passed to the others.
    float share = damage / static_cast<float>(listEnemies.size());
    // Every share is dealt, even where an earlier kill took an enemy's chain members with it.
    for (const auto& enemy : listEnemies)
        if (Fighter* fighter = FighterOf(enemy.get())) fighter->TakeHit(share);
}

BulletController* HeroesController::Shot(const std::string& path, Vector2 aim, float force, float damageBl,
                                         float lifeSeconds) {
    Vector3 from = transform().position();
    GameObject* shot = platform::Resources::Instantiate(path, from, AngleOf(aim));
    if (!shot) return nullptr;
    // Normalizing makes the push depend on the force alone, not on how far away the target is.
    if (auto* body = shot->GetComponent<platform::Rigidbody2D>()) body->AddForce(aim.normalized() * force);
    auto* bullet = shot->GetComponent<BulletController>();
    if (bullet) bullet->damageBl = damageBl;
    // Zero or less leaves the removal of the projectile to others.
    if (lifeSeconds > 0.f) platform::Destroy(shot, lifeSeconds);
    // Null when the template has no BulletController, though the projectile has still been created
    // and pushed.
    return bullet;
}

BulletController* HeroesController::Lob(const std::string& path, const GameObject& target, float blastRadius) {
    // Copied at launch, so the orb or bomb flies to this spot even if the target moves away.
    Vector3 aimPoint = target.transform().position() + Vector3{0.f, kSearchLift, 0.f};
    Vector3 from = transform().position();
    Vector2 aim = Vector2(aimPoint) - Vector2(from);
    GameObject* shot =
        platform::Resources::Instantiate(path, from + Vector3{0.f, kSearchLift, 0.f}, AngleOf(aim));
    auto* bullet = shot ? shot->GetComponent<BulletController>() : nullptr;
    if (!bullet) return nullptr;
    // The burst point is put on the plane z = 0, whatever depth the target has.
    bullet->MoveTweenSemu({aimPoint.x, aimPoint.y, 0.f}, blastRadius);
    // Takes the damage as it stands at launch; a damage buff that ends during the flight does not
    // change it.
    bullet->damageBl = damage;
    return bullet;
}

EffectHitTargetController* HeroesController::InstanceBlast(const std::string& path, Vector3 at, float blastDamage,
                                                           float blastRadius) {
    GameObject* blast = platform::Resources::Instantiate(path, at);
    auto* effect = blast ? blast->GetComponent<EffectHitTargetController>() : nullptr;
    // Must follow the creation at once, since the blast strikes when it first becomes active and
    // needs its damage and radius by then.
    if (effect) effect->SetAttributeExplode(blastDamage, blastRadius);
    return effect;
}
