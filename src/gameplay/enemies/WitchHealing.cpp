/*
 * Passes the witch's `damage` to Buff on the enemy in `target`, then shows `effAttack` on it.
 */
#include "gameplay/enemies/WitchHealing.h"

#include "gameplay/enemies/EnemyTemplates.h"

#include <cmath>

void WitchHealing::Entry() {
    EnemiesController::Entry();
    // Set after the base Entry, so nothing done there can overwrite it.
    crrTime = kFirstHealTimer;
}

void WitchHealing::Attack() {
    platform::GameObject* patient = target.get();
    if (!patient) return;
    auto* enemy = patient->GetComponent<EnemiesController>();
    if (!enemy) return;
    // The fraction is dropped: 12.9 becomes 12.
    enemy->Buff(static_cast<int>(std::trunc(damage)));
    if (platform::GameObject* sparkle = EnemyTemplates::Instance(effAttack, &patient->transform())) {
        // The effect is the patient's child, so the lift is relative to it.
        sparkle->transform().SetLocalPosition({0.f, kHealLift, 0.f});
        sparkle->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
}
