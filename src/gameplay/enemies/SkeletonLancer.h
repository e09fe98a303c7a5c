#pragma once
// Kind 7, the skeleton lancer: a lance thrust straight along its facing at the first hero its
// forward cast finds; the thrust always points along the facing, wherever on the cast the hero is.
#include "gameplay/enemies/EnemiesController.h"

class SkeletonLancer : public EnemiesController {
protected:
    void Attack() override;
};
