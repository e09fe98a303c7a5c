#pragma once
// The pointing hand on a tutorial panel. From where it is placed it slides sideways to x = 180
// (type 0) or up to y = 30 (type 1), again and again, or it pulses between full size and 0.7
// (type 2). Positions are anchored positions in canvas units; the animation runs in game time.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class RectTransform;
}

class TutorialHand : public platform::Component {
public:
    static constexpr int kSlideSideways = 0;
    static constexpr int kSlideUp = 1;
    static constexpr int kPulse = 2;
    static constexpr float kSlideToX = 180.f;
    static constexpr float kSlideToY = 30.f;
    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kPulseScale = 0.7f;
    static constexpr float kPulseSeconds = 0.5f;

    int type = kSlideSideways;                     // configured
    platform::Ref<platform::RectTransform> hand;   // configured: the hand's picture

    void Start() override;
};
