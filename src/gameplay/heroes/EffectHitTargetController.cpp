/*
 * Deals a blast's damage once, from Start, so SetAttributeExplode must have run before then. Start
 * picks either full damage for each enemy or an equal share of it. Both ways measure from the
 * object's current position with the same distance test over GameManager::AllEnemies.
 */
#include "gameplay/heroes/EffectHitTargetController.h"

#include "core/GameManager.h"
#include "gameplay/common/Fighter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace {

// The fighter of a live enemy entry strictly within `radius` of `centre`, or nullptr.
Fighter* EnemyWithin(const platform::Ref<platform::GameObject>& entry, platform::Vector2 centre, float radius) {
    if (!entry) return nullptr;
    platform::Vector2 at = entry->transform().position();
    if ((at - centre).magnitude() >= radius) return nullptr;
    return entry->GetComponent<Fighter>();
}

}  // namespace

void EffectHitTargetController::SetAttributeExplode(float _damage, float _radius) {
    // Drops the fraction, so 12.9 becomes 12.
    damage = std::trunc(_damage);
    radius = _radius;
}

void EffectHitTargetController::Start() {
    if (fitToRadius)
        if (auto* sprite = GetComponent<platform::SpriteRenderer>()) sprite->size = {2.f * radius, 2.f * radius};
    if (isShare)
        ExplodeShareDmg();
    else
        Explode();
}

void EffectHitTargetController::Explode() {
    platform::Vector2 centre = transform().position();
    auto& enemies = GameManager::AllEnemies;
    for (size_t i = 0; i < enemies.size(); ++i)
        if (Fighter* enemy = EnemyWithin(enemies[i], centre, radius)) enemy->TakeHit(damage);
}

void EffectHitTargetController::ExplodeShareDmg() {
    platform::Vector2 centre = transform().position();
    collected_.clear();
    // Nobody is hit during this loop, because a kill shortens the list being iterated. The count
    // must also be final before the damage is divided.
    for (const auto& entry : GameManager::AllEnemies)
        if (Fighter* enemy = EnemyWithin(entry, centre, radius)) collected_.push_back(enemy);
    if (collected_.empty()) return;
    // The share is fixed here and not truncated: 10 damage over 4 enemies gives 2.5 each, and a
    // victim skipped below does not raise the others' share.
    float share = damage / static_cast<float>(collected_.size());
    // A kill may take other collected enemies with it (the members behind it): those are skipped.
    for (const auto& enemy : collected_)
        if (enemy) enemy->TakeHit(share);
    collected_.clear();
}
