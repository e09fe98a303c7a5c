#pragma once
// Removes its object a fixed time after it is created (scaled game time, so a paused game keeps it).
#include "platform/scene/Component.h"

class StatusController : public platform::Component {
public:
    float duration = 0.f;  // seconds, configured

    void Awake() override;
};
