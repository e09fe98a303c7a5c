// Development scenes that open one of the stage's screens over the real stage, as the HUD opens it,
// a moment after the stage starts: "ShowcaseWin" (stage 0 won with the first play's chain, so the
// win brings Trent), "ShowcaseLose" (the leader falls; a run at stage 3 with one replay bought) and
// "ShowcasePause". For looking at the screens (`--scene ShowcaseWin`, tools/result-screens-sheet);
// they change the state the way playing would, so use them on a data folder of their own.
#include "core/GameManager.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

#include <string>

namespace {

enum class Shown { Win, Lose, Pause };

class ScreensShowcase : public platform::Component {
public:
    static constexpr float kDelay = 0.6f;
    Shown shown = Shown::Win;

    void Start() override {
        Invoke("Open", kDelay, [this] { Open(); });
    }

private:
    void Open() {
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
};

void Build(Shown shown) {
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
        Build(Shown::Win);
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
        Build(Shown::Lose);
    });
    platform::SceneManager::Register("ShowcasePause", [] {
        GameManager::tutorial = GameManager::kTutorialDone;
        Build(Shown::Pause);
    });
    return true;
}();

}  // namespace
