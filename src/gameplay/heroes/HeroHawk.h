#pragma once
// Hero 4, the axe hunter. Attack: an axe swing at the enemies not behind him, split like the
// knight's. Skill: a thrown axe (`BulletSkill`, force 1200) along his facing for twice his damage,
// gone 0.5 seconds after the throw.
#include "gameplay/heroes/HeroesController.h"

#include <string>

class HeroHawk : public HeroesController {
public:
    static constexpr float kSkillForce = 1200.f;
    static constexpr float kSkillLife = 0.5f;

    std::string BulletSkill;  // configured

    void Attack() override;
    void Skill() override;
};
