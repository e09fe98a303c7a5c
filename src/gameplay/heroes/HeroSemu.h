#pragma once
// Hero 2, the mage. Attack: a magic orb lobbed at the first enemy around her, bursting into a
// blast of radius 3. Skill: bolts on the first enemies of the stage's list (list order, not the
// nearest) within 6 of her, as many as her skill value, each for 1.5 × her damage.
#include "gameplay/heroes/HeroesController.h"

#include <string>

class HeroSemu : public HeroesController {
public:
    static constexpr float kBlastRadius = 3.f;
    static constexpr float kSkillReach = 6.f;
    static constexpr float kSkillFactor = 1.5f;

    int countSkill = 0;
    std::string BulletSkill;  // configured

    void Attack() override;
    void Skill() override;
};
