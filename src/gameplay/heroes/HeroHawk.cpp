/*
 * Swings towards the front entry of listEnemies, or along dir when there is none, and throws the
 * skill's shot along dir.
 */
#include "gameplay/heroes/HeroHawk.h"

#include "gameplay/common/Fighter.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroHawk::Attack() {
    if (auto* audio = Audio()) audio->SoundSword();
    GameObject* first = listEnemies.empty() ? nullptr : listEnemies.front().get();
    Vector2 towards = first ? Vector2(first->transform().position()) - Vector2(transform().position()) : dir;
    Slash(AngleOf(towards));
}

void HeroHawk::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    // Scales with damage, not damageSkill: 15 damage throws for 30.
    Shot(BulletSkill, dir, kSkillForce, 2.f * damage, kSkillLife);
}
