#pragma once
// The burst of an exploding enemy projectile (the slime witch's witch-fire): when it starts, every
// hero inside `radius` takes `damage` once (the projectile hands on its own damage). Its look pops
// and fades by itself (FlashEffect on the same object).
#include "platform/scene/Component.h"

#include <vector>

namespace platform {
class Collider2D;
}

class EnemyBurst : public platform::Component {
public:
    float damage = 0.f;   // set by the projectile
    float radius = 1.f;   // configured

    void Start() override;

private:
    std::vector<platform::Collider2D*> found_;
};
