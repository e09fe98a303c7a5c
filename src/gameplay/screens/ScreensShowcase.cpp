/*
 * Registers three scenes that set the run's static state, build the real stage and attach a
 * component which, after a short delay, makes the HUD open its win, lose or pause screen. The
 * state is written before the stage is built, and the screens then act on it as on a played run.
 */
#include "gameplay/screens/ScreensShowcase.h"

#include "core/GameManager.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

void ScreensShowcase::Start() {
    Invoke("Open", kDelay, [this] { Open(); });
}

// As the stage itself comes to them: the kill target reached (the screen opens at once rather
// than after the coins' 5 s), the leader's death, the pause button.
void ScreensShowcase::Open() {
    UIGamePlay* hud = GetComponent<UIGamePlay>();
    if (!hud) return;
    switch (shown) {
        case Shown::Win: hud->ShowUIWin(); break;
        case Shown::Lose:
            hud->countEnemiesDeath = kLostStageKills;
            hud->Lose();
            break;
        case Shown::Pause: hud->OnclickPause(); break;
    }
}

namespace {

void Build(ScreensShowcase::Shown shown) {
    GamePlayScene::Build();
    platform::GameObject* stage = platform::GameObject::Find(GamePlayScene::kSceneName);
    if (!stage) return;
    // Setting shown after AddComponent is in time: only Open reads it, and Start puts that off by
    // kDelay.
    stage->AddComponent<ScreensShowcase>()->shown = shown;
}

// Initialising this constant is what registers the scenes; nothing reads its value.
const bool registered = [] {
    platform::SceneManager::Register("ShowcaseWin", [] {
        GameManager::tutorial = GameManager::kTutorialDone;
        GameManager::stage = 0;
        GameManager::coinStage = 128;
        if (GameManager::listHeroBattle.empty()) GameManager::listHeroBattle = {1, 2};
        Build(ScreensShowcase::Shown::Win);
    });
    platform::SceneManager::Register("ShowcaseLose", [] {
        GameManager::tutorial = GameManager::kTutorialDone;
        GameManager::stage = 3;
        GameManager::coinStage = 342;
        GameManager::killStage = GameManager::KillsBeforeStage(3);
        // With one replay already bought, SystemLose::ReplayPrice asks 2 gems for the next.
        GameManager::totalReplay = 1;
        GameManager::topCoinStage = 410;
        GameManager::topKillStage = 131;
        if (GameManager::listHeroBattle.empty()) GameManager::listHeroBattle = {1, 2};
        Build(ScreensShowcase::Shown::Lose);
    });
    platform::SceneManager::Register("ShowcasePause", [] {
        GameManager::tutorial = GameManager::kTutorialDone;
        Build(ScreensShowcase::Shown::Pause);
    });
    return true;
}();

}  // namespace
