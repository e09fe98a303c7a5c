#pragma once
// A blast: every enemy within `radius` of where it stands takes `damage` (or, with `isShare`, the
// enemies within it share `damage` equally). Its creator calls SetAttributeExplode right after
// creating it; it strikes once, when its object first becomes active (the next frame), at the
// position the object has then. It picks its victims by distance from the stage's list of enemies
// (GameManager::AllEnemies), so it reaches enemies whose colliders are still off, and hits them
// through their Fighter. It does not destroy its object: the template's own effect does.
//
// Configured: isShare; fitToRadius (the look: the object's picture is sized to the blast's
// diameter, so what the player sees is what it hits).
#include "gameplay/common/Fighter.h"
#include "platform/scene/Component.h"

#include <vector>

class EffectHitTargetController : public platform::Component {
public:
    bool isShare = false;      // configured
    bool fitToRadius = false;  // configured
    float damage = 0.f;        // whole number
    float radius = 0.f;

    // damage is truncated to a whole number.
    void SetAttributeExplode(float _damage, float _radius);
    // Each enemy strictly within the radius takes damage. The list is walked by index and its
    // length read again before each step: a kill takes the enemy (and its chain members behind it)
    // out of the list at once, and an entry that moves down into the place just examined is not
    // struck by this blast.
    void Explode();
    // The enemies strictly within the radius, collected first, each take damage / their number.
    void ExplodeShareDmg();

    void Start() override;

private:
    std::vector<platform::Ref<Fighter>> collected_;  // scratch for ExplodeShareDmg
};
