#pragma once
// Base of the interface elements that draw something (Image, Text, widgets that show art).
// `raycastTarget` elements take touches: the event system picks the topmost one under a finger.
#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Draws into the element's screen rectangle; `alpha` is the accumulated alpha of parents.
    virtual void Draw(Graphics& g, RectF screenRect, float alpha) = 0;

    RectTransform* rectTransform() const;
    void SetAlpha(float a) { color.a = a; }

    // Darkening while a button holding this graphic is pressed (1 = none).
    float pressTint = 1.f;
    bool grey = false;
};

}  // namespace platform
