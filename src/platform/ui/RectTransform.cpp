/*
 * Computes an element's rectangle from its anchors, pivot and offsets, then carries it up to
 * canvas and reference coordinates. LocalRect resolves the layout against the parent's size, and
 * ToCanvas climbs the same chain of parents to add their origins and scales. Nothing is cached:
 * each query walks up to the root again, so a changed field shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::SetCentered(Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 1000 wide, the width is 1000 - 40 = 960 and the centre
    // moves by -10 to 490, so the element spans 10 to 970.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::SetAnchor(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

// Skips objects that have no RectTransform, so the result can be a more distant ancestor; the
// scale of a skipped object does not enter ToCanvas.
RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

RectF RectTransform::LocalRect() const {
    // The parent's rectangle in its own local space; under the canvas root it is the canvas, the
    // whole screen in canvas units (the reference picture lies at 0 … 1080 × 0 … 1920 inside it).
    RectF parent;
    // Only the parent's size matters here, as the result is relative to its bottom-left corner.
    // The canvas keeps its origin, which may be negative, so root elements come out directly in
    // canvas units.
    if (RectTransform* p = parentRect()) parent = p->LocalRect(), parent.x = 0.f, parent.y = 0.f;
    else parent = Canvas::Rect();
    Vector2 amin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
    Vector2 amax{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
    Vector2 size = amax - amin + sizeDelta;
    Vector2 anchorRef{Mathf::Lerp(amin.x, amax.x, pivot.x), Mathf::Lerp(amin.y, amax.y, pivot.y)};
    Vector2 pivotPos = anchorRef + anchoredPosition;
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

float RectTransform::AccumulatedScale() const {
    float s = 1.f;
    for (Transform* t = &transform(); t; t = t->parent()) {
        s *= t->localScale().x;
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return s;
}

Vector2 RectTransform::ToCanvas(Vector2 local) const {
    // local: a point in this element's parent-relative layout space. Scale acts about the pivot.
    RectF r = LocalRect();
    Vector2 pivotLocal{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
    // Only the x scale is used, for both axes. With the pivot at 50 and scale 2, a point at 60
    // lands at 70.
    Vector2 scaled = pivotLocal + (local - pivotLocal) * transform().localScale().x;
    if (RectTransform* p = parentRect()) {
        // `scaled` is relative to the parent's rectangle origin (its bottom-left corner).
        RectF pr = p->LocalRect();
        return p->ToCanvas(Vector2{pr.x, pr.y} + scaled);
    }
    return scaled;
}

RectF RectTransform::CanvasRect() const {
    RectF r = LocalRect();
    Vector2 a = ToCanvas({r.x, r.y});
    Vector2 b = ToCanvas({r.x + r.w, r.y + r.h});
    // A negative scale swaps the two corners; min and abs keep the size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectF RectTransform::ReferenceRect() const { return Canvas::ToReference(CanvasRect()); }

}  // namespace platform
