/*
 * Slashes along the facing angle without consulting a target, and for the skill attaches a blast
 * to the hero whose damage combines both stats.
 */
#include "gameplay/heroes/HeroLeoka.h"

#include "gameplay/common/Fighter.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroLeoka::Attack() {
    if (auto* audio = Audio()) audio->SoundSword();
    Slash(FacingAngle());
}

void HeroLeoka::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    GameObject* blast = platform::Resources::Instantiate(BulletSkill, &transform());
    if (!blast) return;
    // As the blast is a child, a zero local position centres it on the hero.
    blast->transform().SetLocalPosition({});
    blast->transform().SetLocalScale({1.f, 1.f, 1.f});
    // damageSkill acts as a percentage of damage: 150 with 20 damage gives 30.
    if (auto* effect = blast->GetComponent<EffectHitTargetController>())
        effect->SetAttributeExplode(damageSkill * damage / 100.f, kSkillRadius);
}
