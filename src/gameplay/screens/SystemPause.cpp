#include "gameplay/screens/SystemPause.h"

#include "core/GameManager.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/screens/TutorialController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/AudioController.h"

void SystemPause::OnclickContinue() {
    if (leaving_) return;
    if (_UIGamePlay) _UIGamePlay->Continue();
    platform::Destroy(&gameObject());
}

void SystemPause::OnclickBack() {
    if (leaving_) return;
    if (AudioController::HasInstance()) AudioController::Instance()->SoundButtonAll();
    // Leaving the tutorial stage ends no run (there is none yet): it counts the tutorial as done,
    // or every later stage would take no steering.
    if (TutorialController::InTutorial())
        TutorialController::CountAsDone();
    else
        ResetParam();
    BackMain();
}

void SystemPause::ResetParam() {
    coinStage = GameManager::coinStage;
    GameManager::idBuffGamePlay.fill(0);
    GameManager::coinStage = 0;
    GameManager::killStage = 0;
    GameManager::listHeroBattle.clear();
    GameManager::stage = 0;
    GameManager::totalReplay = 0;
    GameManager::totalCoin += coinStage;
}

void SystemPause::BackMain() {
    leaving_ = true;
    GameManager::indexLoading = 0;
    platform::SceneManager::LoadScene("Loading");
}
