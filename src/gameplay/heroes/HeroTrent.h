#pragma once
// Hero 3, the gunner. Attack: a bullet at the enemy ahead, gone 0.8 seconds after it is fired.
// Skill: the leader and the skill-value heroes behind him deal 25 % more damage for 8 seconds.
#include "gameplay/heroes/HeroesController.h"

class HeroTrent : public HeroesController {
public:
    static constexpr float kBulletLife = 0.8f;

    void Attack() override;
    void Skill() override;
};
