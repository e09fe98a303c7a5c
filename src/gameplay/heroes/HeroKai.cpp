/*
 * Shoots at what FrontTarget returns, while the skill needs no target and follows dir.
 */
#include "gameplay/heroes/HeroKai.h"

#include "gameplay/common/Fighter.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroKai::Attack() {
    GameObject* target = FrontTarget();
    // Without a target the attack ends before the sound, so no bow is heard without an arrow.
    if (!target) return;
    if (auto* audio = Audio()) audio->SoundBow();
    Vector2 aim = Vector2(target->transform().position()) + Vector2{0.f, kSearchLift} - Vector2(transform().position());
    Shot(effAttack, aim, bulletSpeed, damage);
}

void HeroKai::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    Shot(BulletSkill, dir, kSkillForce, damageSkill);
}
