/*
 * Lifts the object from the height it had at Start and fades it by age, destroying it once the age
 * reaches lifetime.
 */
#include "gameplay/common/RiseFadeEffect.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void RiseFadeEffect::Start() {
    sprite_ = GetComponent<platform::SpriteRenderer>();
    startY_ = transform().localPosition().y;
}

void RiseFadeEffect::Update() {
    age_ += platform::Time::deltaTime;
    // A lifetime of zero or less gives t = 1, so the first Update ends the effect without dividing
    // by zero.
    float t = lifetime > 0.f ? platform::Mathf::Clamp01(age_ / lifetime) : 1.f;
    // Eases out: quick at first, settling at the top as it fades.
    float eased = 1.f - (1.f - t) * (1.f - t);
    platform::Vector3 at = transform().localPosition();
    at.y = startY_ + rise * eased;
    transform().SetLocalPosition(at);
    if (sprite_) sprite_->color.a = 1.f - t * t;
    if (t >= 1.f) platform::Destroy(&gameObject());
}
