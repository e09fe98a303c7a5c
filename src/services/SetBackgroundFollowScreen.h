#pragma once
// Sizes a full-screen background picture by the screen's shape when it is created: the
// backgrounds are drawn for a few aspect ratios, and each screen gets the size made for the
// nearest one (in canvas units, so that the picture covers the screen without showing an edge).
// Where the canvas is larger than the size from the table (a landscape window, a phone longer
// than the tallest size), the picture is also scaled up evenly until it covers the canvas. A
// window that changes size gets the size for its new shape in the next frame.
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
    void Update() override;

    // Sizes Bg for the screen as it is now.
    void Fit();

    // Makes an element of a canvas the screen's background from now on: centred on the canvas,
    // sized and kept sized by a SetBackgroundFollowScreen on its object.
    static SetBackgroundFollowScreen* Follow(platform::RectTransform& background);

    // Height ÷ width in 32-bit float, rounded to one decimal with a half going to the even
    // neighbour (2.25 → 2.2, 2.35 → 2.4).
    static float RoundedRatio(int width, int height);
    // The background size for a screen of this many pixels.
    static platform::Vector2 SizeForScreen(int width, int height);
    // The even scale that makes a picture of this size cover the whole canvas of that screen (1
    // when it does already).
    static float CoverScale(platform::Vector2 size, int width, int height);

private:
    int fittedWidth_ = 0, fittedHeight_ = 0;
    bool warned_ = false;
};
