#pragma once
// Hero 8, the greatblade warrior. Attack: a wide swing along her facing at the enemies not behind
// her, split like the knight's. Skill: a blast that rides on her (a child at her feet), of her
// skill value in percent of her damage, radius 5.
#include "gameplay/heroes/HeroesController.h"

#include <string>

class HeroLeoka : public HeroesController {
public:
    static constexpr float kSkillRadius = 5.f;

    std::string BulletSkill;  // configured

    void Attack() override;
    void Skill() override;
};
