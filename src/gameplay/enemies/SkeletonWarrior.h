#pragma once
// Kind 5, the skeleton warrior: a sword slash at a hero close around it (only one ahead of it). The
// slash art points up, so it is turned to the hero's bearing less 90°; the hero is hit at once.
#include "gameplay/enemies/EnemiesController.h"

class SkeletonWarrior : public EnemiesController {
protected:
    void Attack() override;
};
