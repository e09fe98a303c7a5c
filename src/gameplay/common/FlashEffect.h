#pragma once
// A short effect that pops out and fades (a strike, a burst): over `lifetime` seconds of scaled
// time its scale grows from `startScale` to `endScale` of the scale it was given, easing out, and
// its sprite fades out in the last half; then it removes itself. It moves with its parent, so a
// strike stays on the character that struck.
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

class FlashEffect : public platform::Component {
public:
    static constexpr float kStartScale = 0.6f;
    static constexpr float kEndScale = 1.f;

    float lifetime = 0.3f;            // configured
    float startScale = kStartScale;   // configured
    float endScale = kEndScale;       // configured

    void Start() override;
    void Update() override;
    // Plays the effect again from its beginning (a coin twinkle renewed by the next coin), instead
    // of a new object.
    void Restart();

private:
    platform::Ref<platform::SpriteRenderer> sprite_;
    float age_ = 0.f;
    platform::Vector3 baseScale_{1.f, 1.f, 1.f};
    bool started_ = false;
};
