#include "platform/ui/UiTweens.h"

#include "platform/device/Accessibility.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

#include <memory>
#include <optional>

namespace platform::UiTween {
namespace {

// Exact at both ends (k = 0 gives `from`, k = 1 gives `to`), so a tween ends on its end value.
float Between(float from, float to, float k) { return from * (1.f - k) + to * k; }
Vector2 Between(Vector2 from, Vector2 to, float k) { return {Between(from.x, to.x, k), Between(from.y, to.y, k)}; }

// A tween of eased progress 0 → 1 that reads the target's value at its first write (the tween has
// then started) and moves it from there to `to`. `read` and `write` may use the target freely: the
// value tween never calls them once the target is gone.
template <class Value, class Read, class Write>
Tween FromStart(const char* what, Component* target, Value to, float duration, Read read, Write write) {
    if (!target || !target->alive()) {
        Log::Warning("UiTween::{} on a target that is null or gone; nothing is tweened", what);
        return {};
    }
    auto from = std::make_shared<std::optional<Value>>();
    return Tween::Float(Ref<Object>(target), 0.f, 1.f, duration, [from, to, read, write](float k) {
        if (!*from) *from = read();
        write(Between(**from, to, k));
    });
}

}  // namespace

Tween AnchorX(RectTransform* rect, float to, float duration) {
    return FromStart("AnchorX", rect, to, duration * Accessibility::InterfaceTweenFactor(), [rect] { return rect->anchoredPosition.x; },
                     [rect](float x) { rect->anchoredPosition.x = x; });
}

Tween AnchorY(RectTransform* rect, float to, float duration) {
    return FromStart("AnchorY", rect, to, duration * Accessibility::InterfaceTweenFactor(), [rect] { return rect->anchoredPosition.y; },
                     [rect](float y) { rect->anchoredPosition.y = y; });
}

Tween AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    return FromStart("AnchorPos", rect, to, duration * Accessibility::InterfaceTweenFactor(), [rect] { return rect->anchoredPosition; },
                     [rect](Vector2 p) { rect->anchoredPosition = p; });
}

Tween Fade(Graphic* graphic, float toAlpha, float duration) {
    return FromStart("Fade", graphic, toAlpha, duration * Accessibility::InterfaceTweenFactor(), [graphic] { return graphic->color.a; },
                     [graphic](float a) { graphic->color.a = a; });
}

Tween Fade(CanvasGroup* group, float toAlpha, float duration) {
    return FromStart("Fade", group, toAlpha, duration * Accessibility::InterfaceTweenFactor(), [group] { return group->alpha; },
                     [group](float a) { group->alpha = a; });
}

Tween Fade(SpriteRenderer* sprite, float toAlpha, float duration) {
    return FromStart("Fade", sprite, toAlpha, duration, [sprite] { return sprite->color.a; },
                     [sprite](float a) { sprite->color.a = a; });
}

Tween Fade(SkeletonAnimation* skeleton, float toAlpha, float duration) {
    return FromStart("Fade", skeleton, toAlpha, duration, [skeleton] { return skeleton->color.a; },
                     [skeleton](float a) { skeleton->color.a = a; });
}

}  // namespace platform::UiTween
