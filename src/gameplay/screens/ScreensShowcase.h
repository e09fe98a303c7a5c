#pragma once
// Development scenes that open one of the stage's screens over the real stage, as the HUD opens it,
// a moment after the stage starts: "ShowcaseWin" (stage 0 won with the first play's chain, so the
// win brings Trent), "ShowcaseLose" (the leader falls; a run at stage 3 with one replay bought) and
// "ShowcasePause". For looking at the screens (`--scene ShowcaseWin`, tools/result-screens-sheet);
// they change the state the way playing would, so use them on a data folder of their own.
#include "platform/scene/Component.h"

class ScreensShowcase : public platform::Component {
public:
    enum class Shown { Win, Lose, Pause };
    static constexpr float kDelay = 0.6f;
    static constexpr int kLostStageKills = 23;

    Shown shown = Shown::Win;

    void Start() override;

private:
    void Open();
};
