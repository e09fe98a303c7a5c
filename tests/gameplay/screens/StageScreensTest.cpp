// The screens in the real stage, opened by the HUD: a win reached by both the last coin and the
// drain settles the run once, the chain stays still under the win screen when a web's slow ends,
// and the pause screen's continue hands the stage back and closes.
#include "gameplay/StageScene.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/HeroInfo.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

using namespace stage_test;

namespace {

int Count(const std::string& name) {
    int n = 0;
    for (platform::GameObject* o : platform::Engine::Current().AllObjects(false)) n += o->name == name;
    return n;
}

bool Click(const std::string& name) {
    platform::GameObject* o = platform::GameObject::Find(name);
    auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
    return button && button->ScriptClick();
}

class StageScreens : public StageScene {
protected:
    void KillTarget() {
        for (int kill = hud()->countEnemiesDeath; kill < hud()->maxEnemies; ++kill) hud()->SetCountEnemiesDeath();
    }
};

TEST_F(StageScreens, AWinByTheLastCoinAndByTheDrainSettlesTheRunOnce) {
    GameManager::stage = 1;
    Open({.tail = {1, 2}, .maxHeroes = 3});
    KillTarget();
    Step(10);
    EventManager::TriggerEvent(Events::Win);  // the last coin …
    StepSeconds(UIGamePlay::kTimeEnd + 0.5f);  // … and the drain's end
    EventManager::TriggerEvent(Events::Win);
    Step(2);
    EXPECT_EQ(Count("systemWin"), 1);
    EXPECT_EQ(GameManager::stage, 2);
    EXPECT_EQ(GameManager::killStage, 30);
    EXPECT_EQ(DataController::GetHeroByID(1)->exp, 40 - 25) << "40 once: level 2 with 15";
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2, 4}));
}

TEST_F(StageScreens, TheChainStaysStillUnderTheWinScreenWhenAWebsSlowEnds) {
    Open({.tail = {1}});
    swipe()->SlowHeroes();
    KillTarget();
    hud()->ShowUIWin();
    EXPECT_EQ(GameManager::speed, 0.f);
    StepSeconds(SwipeHeroes::kSlowSeconds + 0.5f);
    EXPECT_FALSE(swipe()->isSlow);
    EXPECT_EQ(GameManager::speed, 0.f);
}

TEST_F(StageScreens, ThePauseScreensContinueResumesTheStageAndCloses) {
    Open({.tail = {1}});
    Step(30);
    hud()->OnclickPause();
    Step();
    ASSERT_EQ(Count("systemPause"), 1);
    EXPECT_EQ(platform::Time::timeScale, 0.f);
    EXPECT_EQ(GameManager::speed, 0.f);
    ASSERT_TRUE(Click("OnclickContinue"));
    Step();
    EXPECT_EQ(Count("systemPause"), 0);
    EXPECT_EQ(platform::Time::timeScale, 1.f);
    EXPECT_EQ(GameManager::speed, hud()->curSpeedHero);
    EXPECT_FALSE(hud()->paused());
}

}  // namespace
