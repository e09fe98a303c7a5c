#pragma once
// Hero 1, the archer. Attack: an arrow at the enemy ahead, pushed by his projectile force, hitting
// for his damage. Skill: a stronger arrow (`BulletSkill`, force 1200) straight along his facing,
// hitting for his skill value.
#include "gameplay/heroes/HeroesController.h"

#include <string>

class HeroKai : public HeroesController {
public:
    static constexpr float kSkillForce = 1200.f;

    std::string BulletSkill;  // configured

    void Attack() override;
    void Skill() override;
};
