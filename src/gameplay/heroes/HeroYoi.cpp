/*
 * Shoots a spark at the first enemy found around her, and places the skill's blast ahead along her
 * facing, whether or not an enemy is there.
 */
#include "gameplay/heroes/HeroYoi.h"

#include "gameplay/common/Fighter.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

#include <algorithm>

using platform::GameObject;
using platform::Vector2;

void HeroYoi::Attack() {
    GameObject* target = FirstAround();
    if (!target) return;
    if (auto* audio = Audio()) audio->SoundMagic();
    Vector2 aim = Vector2(target->transform().position()) + Vector2{0.f, kSearchLift} - Vector2(transform().position());
    // No lifetime is passed, so Shot schedules no removal.
    Shot(effAttack, aim, bulletSpeed, damage);
}

void HeroYoi::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    Vector2 at = Vector2(transform().position()) + dir * kSkillAhead;
    // At x = 9 facing right the point would be 13, so it is pulled back to 11.
    at.x = std::clamp(at.x, -kFieldLimit, kFieldLimit);
    at.y = std::clamp(at.y, -kFieldLimit, kFieldLimit);
    InstanceBlast(BulletSkill, {at.x, at.y, 0.f}, damageSkill * damage / 100.f, kSkillRadius);
}
