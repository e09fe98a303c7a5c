#pragma once
// Hero 7, the spell-slinger. Attack: a spell spark shot at the first enemy around her. Skill: a
// blast 4 units ahead of her (kept inside the field, |x|, |y| ≤ 11), of her skill value in percent
// of her damage, radius 3.5.
#include "gameplay/heroes/HeroesController.h"

#include <string>

class HeroYoi : public HeroesController {
public:
    static constexpr float kSkillAhead = 4.f;
    static constexpr float kFieldLimit = 11.f;
    static constexpr float kSkillRadius = 3.5f;

    std::string BulletSkill;  // configured

    void Attack() override;
    void Skill() override;
};
