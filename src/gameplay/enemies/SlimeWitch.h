#pragma once
// Kind 3, the slime witch: throws a witch-fire bolt at any hero inside its circle. The bolt bursts
// where it meets the chain (or where its flight ends) and the burst scorches every hero near it.
#include "gameplay/enemies/EnemiesController.h"

class SlimeWitch : public EnemiesController {
protected:
    static constexpr float kForce = 400.f;
    void Attack() override;
};
