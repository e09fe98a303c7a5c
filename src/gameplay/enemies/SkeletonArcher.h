#pragma once
// Kind 8, the skeleton archer: shoots only at a hero its forward cast finds (a long, narrow line
// ahead), from its own centre, with a fast arrow that flies on through the chain. Never in a chain.
#include "gameplay/enemies/EnemiesController.h"

class SkeletonArcher : public EnemiesController {
protected:
    static constexpr float kForce = 900.f;
    void Attack() override;
};
