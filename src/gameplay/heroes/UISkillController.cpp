/*
 * One routine drives the cooldown: RunCooldownSkill sets isSkill and starts it, then CoolDownSkill
 * drains the mask and clears isSkill at the end.
 */
#include "gameplay/heroes/UISkillController.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"

#include <string>

void UISkillController::Start() { SetImageSkillLeader(); }

void UISkillController::SetImageSkillLeader() {
    if (ImageSkill) ImageSkill->sprite = kIconPrefix + std::to_string(GameManager::idHeroLeader);
}

void UISkillController::RunCooldownSkill() {
    isSkill = true;
    timeCooldown = maxCooldown;
    if (ImageSkill) ImageSkill->raycastTarget = false;
    if (MaskSkill) {
        MaskSkill->fillAmount = 1.f;
        MaskSkill->gameObject().SetActive(true);
    }
    // Two routines at once would both drain timeCooldown, and the older would clear isSkill early.
    if (cooldown_) StopRoutine(cooldown_);
    cooldown_ = StartRoutine(CoolDownSkill());
}

platform::Routine UISkillController::CoolDownSkill() {
    const float step = maxCooldown / static_cast<float>(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        // Subtracted before the wait: at 10 s the first pass shows 0.99, the last about 0 for 0.1
        // s.
        timeCooldown -= step;
        if (MaskSkill && maxCooldown > 0.f) MaskSkill->fillAmount = timeCooldown / maxCooldown;
        co_await platform::Wait(step);
    }
    isSkill = false;
    // The routine is ending, so the next run has none to stop.
    cooldown_ = 0;
    if (MaskSkill) MaskSkill->gameObject().SetActive(false);
    if (ImageSkill) ImageSkill->raycastTarget = true;
}
