/*
 * Scrolls by moving the content's anchoredPosition within the view on the same object. Dragging,
 * the wheel and ScrollIntoView each shift the content and then limit it to the scroll range.
 * Vertical offsets run from 0 to the range, horizontal ones from minus the range to 0, and
 * normalizedPosition maps both to 0 … 1.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/input/InputModule.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

// Content that fits inside the view gives 0, never a negative range.
float ScrollRect::ScrollRange() const {
    auto* view = GetComponent<RectTransform>();
    if (!content || !view) return 0.f;
    RectF v = view->LocalRect();
    RectF c = content->LocalRect();
    return vertical ? std::max(0.f, c.h - v.h) : std::max(0.f, c.w - v.w);
}

float ScrollRect::normalizedPosition() const {
    float range = ScrollRange();
    if (!content || range <= 0.f) return 0.f;
    float offset = vertical ? content->anchoredPosition.y : -content->anchoredPosition.x;
    return std::clamp(offset / range, 0.f, 1.f);
}

void ScrollRect::SetNormalizedPosition(float t) {
    if (!content) return;
    float range = ScrollRange();
    if (vertical) content->anchoredPosition.y = range * std::clamp(t, 0.f, 1.f);
    else content->anchoredPosition.x = -range * std::clamp(t, 0.f, 1.f);
}

// The round trip through the 0 … 1 fraction does the limiting; with no range the content returns
// to 0.
void ScrollRect::Clamp() { SetNormalizedPosition(normalizedPosition()); }

void ScrollRect::ScrollIntoView(const RectTransform& target) {
    auto* view = GetComponent<RectTransform>();
    if (!content || !view) return;
    // Reference rectangles are y down (in canvas units); the content's anchored position is y up.
    RectF v = view->ReferenceRect(), t = target.ReferenceRect();
    // A target past the far edge moves just into view, but no further than its near edge allows.
    // For a view from 100 to 500, a target from 300 to 900 overshoots by 400 yet moves 200, so its
    // top meets the view's top.
    if (vertical) {
        if (t.y < v.y) content->anchoredPosition.y -= v.y - t.y;
        else if (t.y + t.h > v.y + v.h) content->anchoredPosition.y += std::min(t.y + t.h - (v.y + v.h), t.y - v.y);
    } else if (horizontal) {
        if (t.x < v.x) content->anchoredPosition.x += v.x - t.x;
        else if (t.x + t.w > v.x + v.w) content->anchoredPosition.x -= std::min(t.x + t.w - (v.x + v.w), t.x - v.x);
    }
    Clamp();
}

void ScrollRect::BeginDrag(Vector2 p) {
    if (!content) return;
    dragging_ = true;
    dragStart_ = p;
    // Drag measures from this saved position, so repeated calls do not add up.
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::Drag(Vector2 p) {
    if (!dragging_ || !content) return;
    Vector2 d = p - dragStart_;  // reference coordinates: y down, so dragging up moves content up
    if (vertical) content->anchoredPosition.y = contentStart_.y - d.y;
    if (horizontal) content->anchoredPosition.x = contentStart_.x + d.x;
    float range = ScrollRange();
    if (vertical) content->anchoredPosition.y = std::clamp(content->anchoredPosition.y, 0.f, range);
    if (horizontal) content->anchoredPosition.x = std::clamp(content->anchoredPosition.x, -range, 0.f);
}

void ScrollRect::Update() {
    float wheel = Engine::Current().Module<InputModule>().wheel;
    if (wheel != 0.f && content) {
        // A positive wheel value moves towards the start on either axis, hence the opposite signs.
        if (vertical) content->anchoredPosition.y -= wheel * wheelStep;
        else content->anchoredPosition.x += wheel * wheelStep;
        Clamp();
    }
}

}  // namespace platform
