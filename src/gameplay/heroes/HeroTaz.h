#pragma once
// Hero 5, the bomber. Attack: a bomb lobbed at the first enemy around him, bursting with radius
// 3.5 (from the first awakening tier on, the bigger bomb `effAttack2` with radius 4.4). Skill: a
// blast round himself of his skill value in percent of his damage, radius 6. At the top tier he
// blows up when he dies: a blast of his damage within 6.
#include "gameplay/heroes/HeroesController.h"

#include <string>

class HeroTaz : public HeroesController {
public:
    static constexpr float kBlastRadius = 3.5f;
    static constexpr float kBigBlastRadius = 4.4f;
    static constexpr float kExplodeRadius = 6.f;
    static constexpr float kShakeAmplitude = 0.25f;  // world units the view rattles by at a skill bomb
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr int kExplodingQuality = 2;  // above this tier he explodes on death

    std::string effAttack2;  // configured
    std::string effExplode;  // configured

    void Attack() override;
    void Skill() override;
    void ExplodeWhenDeath() override;
};
