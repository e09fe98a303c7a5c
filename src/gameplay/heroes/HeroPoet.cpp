/*
 * Strikes whatever enemy the front search last found: once at full damage for the attack, and
 * repeatedly through a timed routine for the skill.
 */
#include "gameplay/heroes/HeroPoet.h"

#include "gameplay/common/Fighter.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroPoet::Attack() {
    if (auto* audio = Audio()) audio->SoundSword();
    InstanceOnHero(effAttack, FacingAngle());
    if (Fighter* enemy = FighterOf(FrontTarget())) enemy->TakeHit(damage);
}

void HeroPoet::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    InstanceOnHero(BulletSkill, FacingAngle());
    StartRoutine(Strikes());
}

platform::Routine HeroPoet::Strikes() {
    for (int strike = 0; strike < kStrikes; ++strike) {
        // Looked up afresh on each pass, so a strike moves on if the earlier enemy died.
        if (Fighter* enemy = FighterOf(FrontTarget())) enemy->TakeHit(damageSkill);
        co_await platform::Wait(kStrikeInterval);
    }
}
