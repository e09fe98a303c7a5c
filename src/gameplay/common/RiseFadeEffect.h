#pragma once
// A short effect that floats up, fades out and removes itself (the heal sparkles). It moves its
// own object in its parent's frame, so it travels along with the character it was attached to.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class RiseFadeEffect : public platform::Component {
public:
    float rise = 0.8f;       // configured: world units climbed over the whole life
    float lifetime = 0.8f;   // configured: seconds (scaled time)

    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::SpriteRenderer> sprite_;
    float age_ = 0.f;
    float startY_ = 0.f;
};
