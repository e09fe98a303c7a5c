#pragma once
// Layout of an interface element inside its parent's rectangle, like the anchors of a game
// engine's UI: anchorMin/anchorMax are fractions of the parent rectangle (equal for a fixed-size
// element, apart to stretch), the pivot is a fraction of the element's own rectangle, and
// anchoredPosition is the pivot's offset from the anchor point. Units are canvas units (the
// 1080 × 1920 reference picture), y pointing UP as in the rest of the interface maths.
// The object's Transform supplies scale (about the pivot) and rotation (drawing only).
#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.f, 100.f};

    // Fixed size at a position relative to the parent's centre.
    void SetCentered(Vector2 position, Vector2 size);
    // Stretch to fill the parent, with margins (left, bottom, right, top).
    void SetStretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    // Anchor and pivot at the same fraction of the parent (e.g. {0.5, 1} = top centre).
    void SetAnchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    // This element's rectangle in its parent's unscaled local space (y up, origin bottom left).
    RectF LocalRect() const;
    // In canvas units (y up, origin bottom left of the canvas), with every scale applied.
    RectF CanvasRect() const;
    // In reference pointer coordinates (1080 × 1920, origin top left, y down).
    RectF ReferenceRect() const;
    Vector2 size() const { return {LocalRect().w, LocalRect().h}; }

    Canvas* canvas() const;
    RectTransform* parentRect() const;

private:
    // Maps a point of this element's local space to canvas space.
    Vector2 ToCanvas(Vector2 local) const;
    float AccumulatedScale() const;
};

}  // namespace platform
