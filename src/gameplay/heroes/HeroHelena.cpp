/*
 * Strikes through a blast parented to the hero and heals through SwipeHeroes, so neither action
 * needs a target.
 */
#include "gameplay/heroes/HeroHelena.h"

#include "gameplay/common/Fighter.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

#include <cmath>

using platform::GameObject;
using platform::Vector2;

void HeroHelena::Attack() {
    EffectHitTargetController* blast = InstanceBlast(effAttack, transform().position(), damage, kBlastRadius);
    if (blast) blast->transform().SetParent(&transform(), true);
}

void HeroHelena::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    // A skill value of 20 with 158 maximum health gives 31.6, passed on as 31.
    if (swipeHero) swipeHero->BuffHp(static_cast<int>(std::trunc(damageSkill * healthMax / 100.f)));
}
