#pragma once
// Keeps a sprite in front of or behind its neighbours by its height on the map: every
// `updatePeriod` seconds (scaled time) it sets the object's depth to its vertical position ÷ 10,
// so that whatever stands higher on the map is drawn further back. The refresh is periodic rather
// than every frame because the depth only has to follow walking characters, not every step.
#include "platform/scene/Component.h"

class SortingLayer : public platform::Component {
public:
    static constexpr float kHeightPerUnitOfDepth = 10.f;

    float updatePeriod = 0.1f;  // seconds
    platform::Transform* trans = nullptr;  // its own placement (set when it wakes)
    float timeUpdate = 0.f;     // seconds since the last refresh

    void Awake() override;
    void Update() override;
};
