#include "gameplay/screens/ScreensShowcase.h"

#include "core/GameManager.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

void ScreensShowcase::Start() {
    Invoke("Open", kDelay, [this] { Open(); });
}

void ScreensShowcase::Open() {
    UIGamePlay* hud = GetComponent<UIGamePlay>();
    if (!hud || !hud->pointMid) return;
    platform::Transform* layer = &hud->pointMid->transform();
    switch (shown) {
        case Shown::Win: {
            GameManager::speed = 0.f;
            platform::GameObject* screen = platform::Resources::Instantiate(SystemWin::kTemplate, layer);
            if (screen) screen->GetComponent<SystemWin>()->pointMid = hud->pointMid;
            break;
        }
        case Shown::Lose: {
            GameManager::speed = 0.f;
            platform::GameObject* screen = platform::Resources::Instantiate(SystemLose::kTemplate, layer);
            if (screen) screen->GetComponent<SystemLose>()->InitParam(23, layer, hud->listHeroStart);
            break;
        }
        case Shown::Pause: hud->OnclickPause(); break;
    }
}

namespace {

void Build(ScreensShowcase::Shown shown) {
    GamePlayScene::Build();
    platform::GameObject* stage = platform::GameObject::Find(GamePlayScene::kSceneName);
    if (!stage) return;
    stage->AddComponent<ScreensShowcase>()->shown = shown;
}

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
