#include "platform/ui/Canvas.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiModule.h"

#include <algorithm>

namespace platform {

float Canvas::ScaleFactor(Vector2 screen) { return std::min(screen.x / kReference.x, screen.y / kReference.y); }

Vector2 Canvas::Offset(Vector2 screen) {
    float s = ScaleFactor(screen);
    return {(screen.x - kReference.x * s) * 0.5f, (screen.y - kReference.y * s) * 0.5f};
}

RectF Canvas::ToScreen(RectF r, Vector2 screen) {
    float s = ScaleFactor(screen);
    Vector2 o = Offset(screen);
    return {o.x + r.x * s, o.y + (kReference.y - (r.y + r.h)) * s, r.w * s, r.h * s};
}

RectF Canvas::ToReference(RectF r) { return {r.x, kReference.y - (r.y + r.h), r.w, r.h}; }

Vector2 Canvas::ReferenceToCanvas(Vector2 p) { return {p.x, kReference.y - p.y}; }

void Canvas::Awake() { Engine::Current().Module<UiModule>(); }

}  // namespace platform
