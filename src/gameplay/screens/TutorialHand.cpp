/*
 * Starts one endless tween on the configured hand, picked by type, and does nothing when no hand
 * is set.
 */
#include "gameplay/screens/TutorialHand.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

void TutorialHand::Start() {
    if (!hand) return;
    using platform::Ease;
    using platform::LoopType;
    if (type == kSlideSideways) {
        platform::UiTween::AnchorX(hand.get(), kSlideToX, kSlideSeconds).Ease(Ease::Linear).Loops(-1, LoopType::Restart);
    } else if (type == kPulse) {
        // With Yoyo a full pulse takes 1 s: 0.5 s down to 0.7 and 0.5 s back.
        platform::Tween::Scale(&hand->gameObject(), {kPulseScale, kPulseScale, 1.f}, kPulseSeconds)
            .Ease(Ease::Linear)
            .Loops(-1, LoopType::Yoyo);
    } else {
        // Any type other than 0 and 2 lands here, not just 1.
        platform::UiTween::AnchorY(hand.get(), kSlideToY, kSlideSeconds).Ease(Ease::Linear).Loops(-1, LoopType::Restart);
    }
}
