/*
 * Turns the slash towards the front entry of listEnemies, or along dir when the list is empty, and
 * leaves the skill's effect to SwipeHeroes.
 */
#include "gameplay/heroes/HeroAhelaza.h"

#include "gameplay/common/Fighter.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroAhelaza::Attack() {
    if (auto* audio = Audio()) audio->SoundSword();
    GameObject* first = listEnemies.empty() ? nullptr : listEnemies.front().get();
    // From (1, 1) to an enemy at (1, 3) this gives (0, 2).
    Vector2 towards = first ? Vector2(first->transform().position()) - Vector2(transform().position()) : dir;
    Slash(AngleOf(towards));
}

void HeroAhelaza::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    if (swipeHero) swipeHero->SkillAhelaza(damageSkill);
}
