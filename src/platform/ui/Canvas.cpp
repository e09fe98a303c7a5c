/*
 * Converts between screen pixels, canvas units with y up and reference coordinates with y down,
 * taking scale and offset from ReferenceFit.
 */
#include "platform/ui/Canvas.h"

#include "platform/device/Screen.h"
#include "platform/render/ReferenceFit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiModule.h"

namespace platform {

float Canvas::ScaleFactor(Vector2 screen) { return ReferenceFit::For(screen).scale; }

Vector2 Canvas::Offset(Vector2 screen) { return ReferenceFit::For(screen).offset; }

// The reference picture stays centred, so the origin turns negative on a longer screen: at scale
// 1, 1080 × 2400 pixels give y = (1920 - 2400) / 2 = -240 and h = 2400.
RectF Canvas::Rect(Vector2 screen) {
    if (screen.x <= 0.f || screen.y <= 0.f) return {0.f, 0.f, kReference.x, kReference.y};
    float s = ScaleFactor(screen);
    float w = screen.x / s, h = screen.y / s;
    return {(kReference.x - w) * 0.5f, (kReference.y - h) * 0.5f, w, h};
}

RectF Canvas::Rect() { return Rect({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}); }

// The top edge, r.y + r.h, becomes the smaller y once the axis flips.
RectF Canvas::ToScreen(RectF r, Vector2 screen) {
    float s = ScaleFactor(screen);
    Vector2 o = Offset(screen);
    return {o.x + r.x * s, o.y + (kReference.y - (r.y + r.h)) * s, r.w * s, r.h * s};
}

RectF Canvas::ToReference(RectF r) { return {r.x, kReference.y - (r.y + r.h), r.w, r.h}; }

Vector2 Canvas::ReferenceToCanvas(Vector2 p) { return {p.x, kReference.y - p.y}; }

void Canvas::Awake() { Engine::Current().Module<UiModule>(); }

}  // namespace platform
