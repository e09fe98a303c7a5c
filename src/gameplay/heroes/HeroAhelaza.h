#pragma once
// Hero 0, the knight. Attack: a sword slash at the enemies not behind her, its damage split
// equally among them, turned towards the first of them. Skill: the whole chain's armour rises by
// her skill value for 8 seconds.
#include "gameplay/heroes/HeroesController.h"

class HeroAhelaza : public HeroesController {
public:
    void Attack() override;
    void Skill() override;
};
