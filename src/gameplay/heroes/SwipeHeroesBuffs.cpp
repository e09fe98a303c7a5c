// What acts on the whole chain: the leader's skill and its cooldown, heals, the shield, the
// attack-speed buff, the skills of Ahelaza and Trent, and the slow of a spider's web.
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/heroes/UISkillController.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/time/Pause.h"

using platform::GameObject;

namespace {

// An instance of `path` on a hero, at its feet (local (0, 0, 0)).
void AttachEffect(const char* path, GameObject& hero) {
    if (GameObject* effect = platform::Resources::Instantiate(path, &hero.transform()))
        effect->transform().SetLocalPosition({});
}

}  // namespace

// Ignored while anything halts the game; refused while the skill cools down. A dead leader uses no
// skill, but the cooldown runs all the same.
void SwipeHeroes::OnclickSkill() {
    if (platform::Pause::PlayBlocked()) return;
    if (_UISkill && _UISkill->isSkill) return;
    if (playerSkill && playerSkill()) return;
    if (heroConLeader) heroConLeader->ShowSkill();
    if (_UISkill) _UISkill->RunCooldownSkill();
}

void SwipeHeroes::BuffHp(int hpBuff) {
    if (heroConLeader) heroConLeader->Buff(hpBuff, true);
    BuffHpAllHero(hpBuff);
}

void SwipeHeroes::BuffHpAllHero(int hpBuff) {
    for (const auto& part : listPart)
        if (HeroesController* hero = HeroOf(part.get())) hero->Buff(hpBuff, true);
}

void SwipeHeroes::BuffShield() {
    if (heroConLeader) heroConLeader->BuffShield(hpShield);
}

void SwipeHeroes::BuffAtkSpeed(float _time) {
    for (const auto& part : listPart)
        if (HeroesController* hero = HeroOf(part.get())) hero->BuffAtkSpeed(_time);
}

void SwipeHeroes::SkillAhelaza(float _armorB) {
    for (const auto& part : listPart) {
        HeroesController* hero = HeroOf(part.get());
        if (!hero) continue;
        hero->BuffArmor(_armorB);
        ShowEffectSkillAheleza(hero->gameObject());
    }
}

void SwipeHeroes::SkillTrent(GameObject*, float _number) {
    for (size_t i = 0; i < listPart.size() && static_cast<float>(i) < _number + 1.f; ++i) {
        HeroesController* hero = HeroOf(listPart[i].get());
        if (!hero) continue;
        hero->BuffAttackPecent(kTrentPercent);
        ShowEffectSkillTrent(hero->gameObject());
    }
}

void SwipeHeroes::SlowHeroes() {
    if (isSlow) return;
    isSlow = true;
    for (const auto& part : listPart)
        if (part) ShowEffectSpiderSlow(part->gameObject());
    if (_UIGamePlay) _UIGamePlay->SlowSpeed(kSlowPercent);
    Invoke(kAfterSlowSpeed, kSlowSeconds, [this] { AfterSlowSpeed(); });
}

void SwipeHeroes::AfterSlowSpeed() {
    isSlow = false;
    if (_UIGamePlay) _UIGamePlay->AfterSlowSpeed();
}

void SwipeHeroes::ShowEffectSpiderSlow(GameObject& tran) { AttachEffect(kEffectSpiderSlow, tran); }

void SwipeHeroes::ShowEffectSkillAheleza(GameObject& tran) {
    AttachEffect(kEffectAhelaza1, tran);
    AttachEffect(kEffectAhelaza2, tran);
}

void SwipeHeroes::ShowEffectSkillTrent(GameObject& tran) { AttachEffect(kEffectTrent, tran); }
