/*
 * Turns a phase that Update advances into one cosine swing, which drives both the scale and the
 * alpha.
 */
#include "gameplay/common/PulseEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>

void PulseEffect::Start() { sprite_ = GetComponent<platform::SpriteRenderer>(); }

void PulseEffect::Update() {
    if (period <= 0.f) return;
    // Wrapping with fmod keeps phase_ below 1: 0.95 plus 0.1 becomes 0.05.
    phase_ = std::fmod(phase_ + platform::Time::deltaTime / period, 1.f);
    float swing = 0.5f - 0.5f * std::cos(2.f * platform::Mathf::PI * phase_);  // 0 → 1 → 0
    float s = 1.f + amount * swing;
    transform().SetLocalScale({s, s, 1.f});
    if (sprite_) sprite_->color.a = alpha * (1.f - 0.25f * swing);
}
