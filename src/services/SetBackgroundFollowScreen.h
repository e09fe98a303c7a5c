#pragma once
// Sizes a full-screen background picture by the screen's shape, once, when it is created: the
// backgrounds are drawn for a few aspect ratios, and each screen gets the size made for the
// nearest one (in canvas units, so that the picture covers the screen without showing an edge).
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
}

class SetBackgroundFollowScreen : public platform::Component {
public:
    static constexpr float kDefaultWidth = 1100.f;
    static constexpr float kDefaultHeight = 1950.f;

    platform::Ref<platform::RectTransform> Bg;  // configured: the background picture's rectangle
    float widthImg = kDefaultWidth;
    float heightImg = kDefaultHeight;

    void Awake() override;

    // Height ÷ width in 32-bit float, rounded to one decimal with a half going to the even
    // neighbour (2.25 → 2.2, 2.35 → 2.4).
    static float RoundedRatio(int width, int height);
    // The background size for a screen of this many pixels.
    static platform::Vector2 SizeForScreen(int width, int height);
};
