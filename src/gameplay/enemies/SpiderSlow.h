#pragma once
// Kind 4, the spider: spits a ball of web at any hero inside its circle. The web deals no damage;
// it slows the whole chain to half speed for 2 seconds.
#include "gameplay/enemies/EnemiesController.h"

class SpiderSlow : public EnemiesController {
protected:
    static constexpr float kForce = 450.f;
    void Attack() override;
};
