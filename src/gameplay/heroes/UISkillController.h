#pragma once
// The leader's skill button: it shows the leader's skill icon ("IconSkill/" + idHeroLeader) and,
// after each use, a radial mask over it that empties in 100 even steps over `maxCooldown` seconds
// of game time (a pause halts it). While the mask shows, the button takes no touches and
// SwipeHeroes::OnclickSkill refuses the skill; the button and a double tap both go through
// OnclickSkill.
//
// It lives on the stage object next to SwipeHeroes, which finds it there. Configured: ImageSkill
// (the button's picture; the button calls OnclickSkill), MaskSkill (the mask, Filled radially),
// maxCooldown (10 s; docs/BALANCE.md says why).
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"

class UISkillController : public platform::Component {
public:
    static constexpr int kSteps = 100;
    static constexpr const char* kIconPrefix = "IconSkill/";

    platform::Ref<platform::Image> ImageSkill;  // configured
    platform::Ref<platform::Image> MaskSkill;   // configured
    float maxCooldown = 10.f;                   // configured
    float timeCooldown = 0.f;
    bool isSkill = false;

    void SetImageSkillLeader();
    // The skill was used: the mask shows full and the button rests until the cooldown has run.
    void RunCooldownSkill();

    void Start() override;

private:
    platform::Routine CoolDownSkill();
    platform::RoutineId cooldown_ = 0;
};
