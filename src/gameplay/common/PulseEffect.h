#pragma once
// Makes its object breathe: the scale swings between 1 and 1 + `amount` and back every `period`
// seconds of scaled time, and the sprite's alpha between `alpha` and a little less (the shield
// bubble). It stops with its object; it never ends by itself.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class PulseEffect : public platform::Component {
public:
    static constexpr float kAmount = 0.07f;

    float amount = kAmount;  // configured: extra scale at the top of a swing
    float period = 0.9f;   // configured: seconds for one swing out and back
    float alpha = 0.8f;    // configured: alpha at rest

    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::SpriteRenderer> sprite_;
    float phase_ = 0.f;
};
