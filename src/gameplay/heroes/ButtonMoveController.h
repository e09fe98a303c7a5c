#pragma once
// An on-screen arrow button of the chain: it turns the chain when a finger goes down on it (not on
// release, so a turn costs no lift of the thumb). It listens to the gesture service's touch-down
// while enabled and reacts when the interface element under the finger is its own object or a
// child of it. Its object is named after the handler it calls ("OnclickArrowMove(2)"), so a script
// can press it with `click`.
#include "platform/ui/ScriptClickable.h"
#include "platform/input/Gestures.h"
#include "platform/scene/Component.h"

class SwipeHeroes;

class ButtonMoveController : public platform::Component, public platform::ScriptClickable {
public:
    int idDir = 0;  // configured: 0 up, 1 down, 2 right, 3 left
    platform::Ref<SwipeHeroes> swipeHeroes;  // configured

    bool ScriptClick() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTouchDown(const platform::Gesture& gesture);
    void Press();
    int subscription_ = 0;
    float pressLeft_ = 0.f;  // real seconds of the pressed look still to run
};
