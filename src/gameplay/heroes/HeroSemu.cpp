/*
 * Lobs an orb at the first enemy found around her, while the skill ignores that search and walks
 * the global enemy list by distance.
 */
#include "gameplay/heroes/HeroSemu.h"

#include "core/GameManager.h"
#include "gameplay/common/Fighter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroSemu::Attack() {
    GameObject* target = FirstAround();
    if (!target) return;
    if (auto* audio = Audio()) audio->SoundMagic();
    Lob(effAttack, *target, kBlastRadius);
}

void HeroSemu::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    countSkill = 0;
    Vector2 me = transform().position();
    auto& enemies = GameManager::AllEnemies;
    for (size_t i = 0; i < enemies.size(); ++i) {
        // Tested before each bolt: a skill value of 3 lets counts 0, 1 and 2 through, and 0 gives
        // no bolt.
        if (static_cast<float>(countSkill) >= damageSkill) break;
        GameObject* enemy = enemies[i].get();
        if (!enemy || Vector2::Distance(enemy->transform().position(), me) >= kSkillReach) continue;
        // Counted before the fighter check, so an object in reach without a live fighter still
        // uses up a bolt.
        ++countSkill;
        platform::Resources::Instantiate(BulletSkill, enemy->transform().position());
        if (Fighter* fighter = FighterOf(enemy)) fighter->TakeHit(kSkillFactor * damage);
    }
}
