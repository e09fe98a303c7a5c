/*
 * Adds speed times the unscaled frame time to the element's x position and, once it is wholly
 * outside its parent's width (or the canvas's), shifts it back by both widths.
 */
#include "platform/ui/UiDrift.h"

#include "platform/device/Accessibility.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UiDrift::Update() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || speed == 0.f || Accessibility::ReducedMotion()) return;
    RectTransform* parent = rect->parentRect();
    rect->anchoredPosition.x += speed * Time::unscaledDeltaTime;
    // The wrap is measured in the parent's space: the element's rectangle against the parent's.
    RectF r = rect->LocalRect();
    RectF room = parent ? RectF{0.f, 0.f, parent->LocalRect().w, parent->LocalRect().h} : Canvas::Rect();
    // In a room 1000 wide, an element 200 wide at x 1005 moves back 1200 to -195, so the overshoot
    // of 5 is kept.
    if (speed > 0.f && r.x > room.x + room.w) rect->anchoredPosition.x -= room.w + r.w;
    if (speed < 0.f && r.x + r.w < room.x) rect->anchoredPosition.x += room.w + r.w;
}

}  // namespace platform
