#pragma once
// A reward icon (coin or gem) that flies to its counter and vanishes: after 0.1 s it moves to the
// target at 800 canvas units per second (OutQuad) while it shrinks to 0.7 over 0.5 s, and is
// destroyed on arrival. Decoration only: the reward is credited before the flight starts.
//
// The interface has no world space, so positions are anchored positions in the icon's parent
// (the menu's high layer), from its centre; `PositionIn` converts any element's centre to that.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
}

class ResourcesFly : public platform::Component {
public:
    static constexpr float kSpeed = 800.f;
    static constexpr float kDelay = 0.1f;
    static constexpr float kEndScale = 0.7f;
    static constexpr float kScaleTime = 0.5f;

    void Fly(platform::Vector2 posFly);
    void DestroyObject();

    // The centre of `element` as an anchored position from the centre of `layer`.
    static platform::Vector2 PositionIn(const platform::RectTransform& element, const platform::RectTransform& layer);
};
