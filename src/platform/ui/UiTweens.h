#pragma once
// Tweens of interface layout and of alpha, built on Tween's value tweens, so they take the same
// settings and follow the same rules (see Tween.h):
//
//   UiTween::AnchorY(panel, 0.f, 0.4f).Ease(Ease::OutBack).OnComplete([this] { ShowStars(); });
//   UiTween::Fade(group, 0.f, 0.25f).Delay(1.f);
//
// - Each reads its start value when it starts (after its delay), not when it is made, like the
//   transform tweens; a Restart loop goes back to that value.
// - The target is the owner: destroying it (or its object) ends the tween, without a completion call.
// - A target that is null or gone gives an empty handle (logged) on which every setting does nothing.
// - Alpha is not clamped: a fade with OutBack passes its end value on the way, as the easing says.
#include "platform/math/Vector2.h"
#include "platform/time/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;
class SkeletonAnimation;
class SpriteRenderer;

namespace UiTween {

// The anchored position (RectTransform::anchoredPosition), or one of its axes, in canvas units.
Tween AnchorX(RectTransform* rect, float to, float duration);
Tween AnchorY(RectTransform* rect, float to, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);

// The alpha of an element's colour, of a whole subtree, of a sprite or of a character.
Tween Fade(Graphic* graphic, float toAlpha, float duration);
Tween Fade(CanvasGroup* group, float toAlpha, float duration);
Tween Fade(SpriteRenderer* sprite, float toAlpha, float duration);
Tween Fade(SkeletonAnimation* skeleton, float toAlpha, float duration);

}  // namespace UiTween
}  // namespace platform
