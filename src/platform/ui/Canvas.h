#pragma once
// The root of an interface. Elements are laid out in canvas units: the 1080 × 1920 reference
// picture sits in the middle of the canvas, and the canvas itself is the whole screen around it
// (ReferenceFit: 1080 units across unless the screen is wider than 3:4, then 1440 units high).
// An element anchored to an edge of the canvas therefore sits at that edge of the screen, one
// that stretches fills the screen, and one placed from the centre keeps its place in the
// reference picture. Canvases draw after the world, in order of sortingOrder, then creation;
// within a canvas parents draw before children and earlier siblings before later ones, so the
// last drawn element is the topmost for touches.
#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas : public Component {
public:
    static constexpr Vector2 kReference{1080.f, 1920.f};

    int sortingOrder = 0;
    // Pixels per canvas unit and the reference picture's top-left corner in screen pixels.
    static float ScaleFactor(Vector2 screen);
    static Vector2 Offset(Vector2 screen);
    // The canvas's own rectangle in canvas units (y up; the reference picture is 0 … 1080 ×
    // 0 … 1920 inside it): for a given screen, and for the screen the game runs on now (Screen).
    static RectF Rect(Vector2 screen);
    static RectF Rect();
    // Canvas units (y up) → screen pixels (y down), and reference pointer coordinates (y down).
    static RectF ToScreen(RectF canvasRect, Vector2 screen);
    static RectF ToReference(RectF canvasRect);
    static Vector2 ReferenceToCanvas(Vector2 reference);

    void Awake() override;
};

}  // namespace platform
