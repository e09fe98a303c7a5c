/*
 * Turns a touch or a scripted click into one turn command for the chain plus a brief darkening.
 * Both routes meet in Press, which sends idDir to swipeHeroes and starts the countdown in
 * pressLeft_. Update then runs that countdown and brightens the graphic until it ends.
 */
#include "gameplay/heroes/ButtonMoveController.h"

#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"

namespace {

constexpr float kPressedTint = 0.7f;
constexpr float kPressSeconds = 0.2f;

}  // namespace

void ButtonMoveController::OnEnable() {
    subscription_ = platform::Gestures::Subscribe(platform::GestureKind::TouchDown,
                                                  [this](const platform::Gesture& g) { OnTouchDown(g); });
}

void ButtonMoveController::OnDisable() {
    platform::Gestures::Unsubscribe(subscription_);
    // Forget the id so that a disabled button holds no stale subscription.
    subscription_ = 0;
}

void ButtonMoveController::OnTouchDown(const platform::Gesture& gesture) {
    if (!gesture.isOverGui || !gesture.pickedUIElement) return;
    if (!gesture.pickedUIElement->transform().IsChildOf(&transform())) return;
    Press();
}

bool ButtonMoveController::ScriptClick() {
    if (!isActiveAndEnabled()) return false;
    Press();
    return true;
}

void ButtonMoveController::Press() {
    if (swipeHeroes) swipeHeroes->OnclickArrowMove(idDir);
    // A short darkening as feedback, fading back in real time (so it also answers while paused).
    pressLeft_ = kPressSeconds;
    if (auto* graphic = GetComponent<platform::Graphic>()) graphic->pressTint = kPressedTint;
}

void ButtonMoveController::Update() {
    if (pressLeft_ <= 0.f) return;
    pressLeft_ -= platform::Time::unscaledDeltaTime;
    // With 0.15 of the 0.2 seconds left, t is 0.25 and the tint 0.775. Once time runs out t is
    // exactly 1, so the last step restores full brightness.
    float t = pressLeft_ > 0.f ? 1.f - pressLeft_ / kPressSeconds : 1.f;
    if (auto* graphic = GetComponent<platform::Graphic>())
        graphic->pressTint = kPressedTint + (1.f - kPressedTint) * t;
}
