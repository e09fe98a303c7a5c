#pragma once
// Hero 6, the duellist. Attack: a rapier thrust at the enemy ahead for his full damage. Skill: a
// flurry of three strikes at 0, 0.1 and 0.2 seconds, each for his skill value, on whatever enemy is
// ahead at that moment (none: that strike misses).
#include "gameplay/heroes/HeroesController.h"
#include "platform/time/Routine.h"

#include <string>

class HeroPoet : public HeroesController {
public:
    static constexpr int kStrikes = 3;
    static constexpr float kStrikeInterval = 0.1f;

    std::string BulletSkill;  // configured

    HeroPoet() { searchEveryFrame_ = true; }  // the flurry strikes whatever the search finds ahead
    void Attack() override;
    void Skill() override;

private:
    platform::Routine Strikes();
};
