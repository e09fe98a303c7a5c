#pragma once
// The pause screen "UIGamePlay/systemPause", opened by the HUD over a halted stage. Continue hands
// the stage back to the HUD (UIGamePlay::Continue) and closes the screen; back abandons the run:
// its coins are banked, its other fields cleared, no record is updated, and the menu opens. In the
// first-play tutorial, back leaves it counted as done instead (see TutorialController::CountAsDone).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class UIGamePlay;

class SystemPause : public platform::Component {
public:
    static constexpr const char* kTemplate = "UIGamePlay/systemPause";

    int coinStage = 0;                      // the run's coins, banked when it is abandoned
    platform::Ref<UIGamePlay> _UIGamePlay;  // set by the HUD

    void OnclickContinue();
    void OnclickBack();
    // Ends the run without a record: the coins go to the player's purse.
    void ResetParam();

private:
    void BackMain();

    bool leaving_ = false;  // back was pressed: nothing more happens here
};
