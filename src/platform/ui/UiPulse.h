#pragma once
// Makes an interface element breathe, to invite a press: its scale swings between 1 and
// 1 + `amount` and back every `period` seconds of real time (it keeps going while the game is
// paused). A pressed button is left at rest so the press itself reads.
#include "platform/scene/Component.h"

namespace platform {

class UiPulse : public Component {
public:
    float amount = 0.05f;  // configured: extra scale at the top of a swing
    float period = 1.6f;   // configured: seconds for one swing out and back

    void Update() override;
    void OnDisable() override;

private:
    float phase_ = 0.f;
};

}  // namespace platform
