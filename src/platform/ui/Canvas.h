#pragma once
// The root of an interface: every element below it is laid out in the 1080 × 1920 reference
// picture, which is fitted into the window (centred, never stretched). Canvases draw after the
// world, in order of sortingOrder, then creation; within a canvas parents draw before children
// and earlier siblings before later ones, so the last drawn element is the topmost for touches.
#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas : public Component {
public:
    static constexpr Vector2 kReference{1080.f, 1920.f};

    int sortingOrder = 0;
    // Pixels per canvas unit and the picture's top-left corner in screen pixels.
    static float ScaleFactor(Vector2 screen);
    static Vector2 Offset(Vector2 screen);
    // Canvas units (y up) → screen pixels (y down), and reference pointer coordinates (y down).
    static RectF ToScreen(RectF canvasRect, Vector2 screen);
    static RectF ToReference(RectF canvasRect);
    static Vector2 ReferenceToCanvas(Vector2 reference);

    void Awake() override;
};

}  // namespace platform
