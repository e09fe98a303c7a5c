#pragma once
// A panel whose content is longer than the panel: the content (a child RectTransform, anchored at
// the top for vertical lists) is dragged with a finger or the mouse wheel and clipped to the panel.
// A drag longer than a small threshold cancels the press of a button inside it.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    float wheelStep = 120.f;       // canvas units per wheel notch

    // 0 = at the start (top or left), 1 = at the end.
    float normalizedPosition() const;
    void SetNormalizedPosition(float t);
    // How far the content can move, in canvas units (0 when it fits).
    float ScrollRange() const;
    // Scrolls the least that shows `target` (an element of the content) whole, as far as the
    // content can move (keyboard focus on a row out of sight).
    void ScrollIntoView(const RectTransform& target);

    void BeginDrag(Vector2 referencePoint);
    void Drag(Vector2 referencePoint);
    void EndDrag() { dragging_ = false; }
    bool dragging() const { return dragging_; }

    void Update() override;

private:
    void Clamp();
    bool dragging_ = false;
    Vector2 dragStart_{};
    Vector2 contentStart_{};
};

}  // namespace platform
