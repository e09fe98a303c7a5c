/*
 * Turns an image's settings into one draw call, a flat rectangle without a sprite and an art draw
 * with one, and can size the element to its art.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    Vector2 size = Graphics::Current().ArtSize(sprite);
    if (size.x <= 0.f || size.y <= 0.f) return;
    if (auto* rt = rectTransform()) {
        // LocalRect adds sizeDelta to the span between the anchors, so they must coincide for
        // sizeDelta to be the whole size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = size;
    }
}

void Image::Draw(Graphics& g, RectF r, float alpha) {
    Color c = color;
    c.a *= alpha;
    c.r *= pressTint;
    c.g *= pressTint;
    c.b *= pressTint;
    if (c.a <= 0.001f) return;
    if (sprite.empty()) {
        g.FillRect(r, c);
        return;
    }
    ArtDraw d;
    d.dest = r;
    if (preserveAspect) {
        Vector2 art = g.ArtSize(sprite);
        if (art.x > 0.f && art.y > 0.f) {
            // The smaller ratio fits both sides: 200 × 100 art in a 300 × 300 rectangle gets s =
            // 1.5 and is drawn 300 × 150, 75 down.
            float s = std::min(r.w / art.x, r.h / art.y);
            d.dest = {r.x + (r.w - art.x * s) * 0.5f, r.y + (r.h - art.y * s) * 0.5f, art.x * s, art.y * s};
        }
    }
    d.tint = c;
    d.flipX = flipX;
    d.grey = grey;
    d.skin = skin;
    d.rotation = transform().rotation();
    // The pivot is y up, the screen rectangle y down.
    if (auto* rt = rectTransform()) d.pivot = {rt->pivot.x, 1.f - rt->pivot.y};
    if (type == ImageType::Sliced) d.sliceBorder = sliceBorder * Canvas::ScaleFactor(g.screenSize());
    if (type == ImageType::Filled) {
        d.fillMethod = fillMethod;
        d.fillAmount = Mathf::Clamp01(fillAmount);
        d.fillOrigin = fillOrigin;
        if (d.fillAmount <= 0.f) return;
    }
    g.DrawArt(sprite, d);
}

}  // namespace platform
