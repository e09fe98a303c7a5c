/*
 * Flies an icon across its parent layer with two independent tweens, one for position and one for
 * scale. Only the end of the movement destroys the object, so the length of the shrink does not
 * affect its life.
 */
#include "menus/ResourcesFly.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <cmath>

void ResourcesFly::Fly(platform::Vector2 posFly) {
    auto* rect = GetComponent<platform::RectTransform>();
    if (!rect) return;
    platform::Vector2 from = rect->anchoredPosition;
    float distance = std::hypot(posFly.x - from.x, posFly.y - from.y);
    // Dividing by the speed keeps the pace the same for near and far targets: 400 units take 0.5 s
    // after the delay.
    platform::UiTween::AnchorPos(rect, posFly, distance / kSpeed)
        .Ease(platform::Ease::OutQuad)
        .Delay(kDelay)
        .OnComplete([this] { DestroyObject(); });
    platform::Tween::Scale(&gameObject(), {kEndScale, kEndScale, kEndScale}, kScaleTime).Ease(platform::Ease::Linear);
}

void ResourcesFly::DestroyObject() { platform::Destroy(&gameObject()); }

platform::Vector2 ResourcesFly::PositionIn(const platform::RectTransform& element,
                                           const platform::RectTransform& layer) {
    platform::RectF e = element.CanvasRect();
    platform::RectF l = layer.CanvasRect();
    return {e.x + e.w * 0.5f - (l.x + l.w * 0.5f), e.y + e.h * 0.5f - (l.y + l.h * 0.5f)};
}
