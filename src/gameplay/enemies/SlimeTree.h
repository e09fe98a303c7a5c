#pragma once
// Kind 2, the slime tree: rooted where it stands (its template is idle: it only turns), it lobs a
// thorny seed at any hero inside its circle, whichever way it faces. The seed carries its damage.
#include "gameplay/enemies/EnemiesController.h"

class SlimeTree : public EnemiesController {
protected:
    static constexpr float kForce = 400.f;
    void Attack() override;
};
