/*
 * Animates a one-shot effect from its age: Start records the given scale, Update derives scale and
 * alpha from it, and Restart rewinds the age to reuse the object.
 */
#include "gameplay/common/FlashEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void FlashEffect::Start() {
    sprite_ = GetComponent<platform::SpriteRenderer>();
    baseScale_ = transform().localScale();
    transform().SetLocalScale(baseScale_ * startScale);
    started_ = true;
}

void FlashEffect::Restart() {
    age_ = 0.f;
    if (!started_) return;  // not shown yet: it starts from the beginning anyway
    transform().SetLocalScale(baseScale_ * startScale);
    if (sprite_) sprite_->color.a = 1.f;
}

void FlashEffect::Update() {
    age_ += platform::Time::deltaTime;
    // A lifetime of 0 or less counts as finished, so the first Update destroys the object.
    float t = lifetime > 0.f ? platform::Mathf::Clamp01(age_ / lifetime) : 1.f;
    // Fast at first, then slowing: at t = 0.5 this is 0.75, which puts the default scale at 0.9.
    float eased = 1.f - (1.f - t) * (1.f - t);
    transform().SetLocalScale(baseScale_ * platform::Mathf::Lerp(startScale, endScale, eased));
    if (sprite_) sprite_->color.a = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f;
    if (t >= 1.f) platform::Destroy(&gameObject());
}
