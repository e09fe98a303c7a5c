/*
 * Fires a short-lived bullet at the enemy found ahead, and hands the skill over to the chain
 * controller.
 */
#include "gameplay/heroes/HeroTrent.h"

#include "gameplay/common/Fighter.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroTrent::Attack() {
    GameObject* target = FrontTarget();
    if (!target) return;
    if (auto* audio = Audio()) audio->SoundGun();
    // Aims at a point 0.3 above the target's position, measured from the hero's own position,
    // where Shot places the bullet.
    Vector2 aim = Vector2(target->transform().position()) + Vector2{0.f, kSearchLift} - Vector2(transform().position());
    Shot(effAttack, aim, bulletSpeed, damage, kBulletLife);
}

void HeroTrent::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    if (swipeHero) swipeHero->SkillTrent(&gameObject(), damageSkill);
}
