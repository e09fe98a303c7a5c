#pragma once
// Hero 9, the cleric. Attack: a holy blast round herself (radius 5.4) that travels with her until
// it strikes in the next frame. Skill: heals the chain by her skill value in percent of her own
// maximum health, truncated (the leader is healed twice, see SwipeHeroes::BuffHp).
#include "gameplay/heroes/HeroesController.h"

class HeroHelena : public HeroesController {
public:
    static constexpr float kBlastRadius = 5.4f;

    void Attack() override;
    void Skill() override;
};
