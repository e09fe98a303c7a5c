#include "gameplay/screens/SystemPause.h"

#include "gameplay/hud/UIGamePlay.h"

void SystemPause::OnclickContinue() {
    if (_UIGamePlay) _UIGamePlay->Continue();  // closes this screen
    else platform::Destroy(&gameObject());
}
