#pragma once
// Moves its object in a straight line at the chain's speed (`GameManager::speed`, world units per
// second, scaled time), along `dir`.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class SwipeHeroes;

class Movement : public platform::Component {
public:
    platform::Vector2 dir{0.f, -1.f};
    platform::Ref<SwipeHeroes> swipeHeroes;  // configured; not used

    void SetDirection(platform::Vector2 direction) { dir = direction; }
    void Update() override;
};
