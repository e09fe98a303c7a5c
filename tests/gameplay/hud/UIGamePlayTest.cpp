/*
 * Opens a stage with chosen tail heroes, then acts on it through button objects found by name, the
 * application's pause notice or a direct scene load. The results are read from shared state:
 * Time::timeScale, GameManager::speed, the HUD and the active scene name. Each test opens its
 * stage before touching heroes or buttons. A scene change takes a Step before the new scene's name
 * is checked.
 */
#include "gameplay/StageScene.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

using namespace stage_test;
using platform::GameObject;
using platform::Time;

namespace {

// False covers a missing object, a missing Button and a click that reports false, so callers that
// need the press to work assert on it.
bool Press(const char* name) {
    GameObject* o = GameObject::Find(name);
    auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
    return button && button->Click();
}

}  // namespace

TEST_F(StageScene, TheStageOpensAtSpeedFourOrFiveWithTheSpeedBoost) {
    for (int boost : {0, 1}) {
        SCOPED_TRACE(boost ? "speed boost bought" : "no boost");
        // The boost is set before Open because the speed is expected to be in force as soon as the
        // stage is open.
        GameManager::idBuffGamePlay[GameManager::kBoostSpeed] = boost;
        Open({.tail = {1}});
        EXPECT_EQ(GameManager::speed, boost ? 5.f : 4.f);
        EXPECT_EQ(hud()->curSpeedHero, GameManager::speed);
        Vector2 start = at(0);
        StepSeconds(1.f);
        EXPECT_NEAR(start.y - at(0).y, GameManager::speed, 1e-3f) << "units per second, straight down";
    }
}

TEST_F(StageScene, ThePauseButtonHaltsTheStageAndAPressAgainResumesIt) {
    Open({.tail = {1, 2}});
    ASSERT_TRUE(Press("OnclickPause"));
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(GameManager::speed, 0.f);
    Vector2 held = at(0);
    Step(30);
    EXPECT_EQ(at(0), held);
    ASSERT_TRUE(Press("OnclickPause"));
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(GameManager::speed, 4.f);
    harness->engine().SetApplicationPaused(true);
    EXPECT_EQ(Time::timeScale, 0.f) << "going to the background pauses";
}

TEST_F(StageScene, AfterTheLossTheBackButtonLeadsThroughTheLoadingSceneToTheMenu) {
    Open({.tail = {1}});
    hero(0).get_hitEnemy(100000.f);
    StepUntil([] { return GameObject::Find("OnclickBack") != nullptr; }, 60);
    harness->engine().SetApplicationPaused(true);
    EXPECT_EQ(Time::timeScale, 1.f) << "no pause once the stage is lost";
    ASSERT_TRUE(Press("OnclickBack"));
    EXPECT_EQ(GameManager::indexLoading, 0);
    Step();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Loading");
}

// The pause button stays on screen under the lose dim; once the stage is lost it must not pause.
TEST_F(StageScene, OnceTheStageIsLostThePauseButtonNoLongerPauses) {
    Open({.tail = {1}});
    hero(0).get_hitEnemy(100000.f);
    ASSERT_TRUE(hud()->isLose);
    for (const char* when : {"before the lose panel", "under the lose panel"}) {
        SCOPED_TRACE(when);
        // Two presses, checked after each: a toggle that still worked would pause on the first and
        // resume on the second, so a single check after both would miss it.
        for (int press = 0; press < 2; ++press) {
            Press("OnclickPause");
            EXPECT_EQ(Time::timeScale, 1.f);
            EXPECT_FALSE(hud()->paused());
            EXPECT_EQ(hud()->imagePause->sprite, UIGamePlay::kPauseArt);
        }
        // The first pass ends by waiting for the panel's back button, which puts the second pass
        // under the panel.
        StepUntil([] { return GameObject::Find("OnclickBack") != nullptr; }, 60);
    }
}

TEST_F(StageScene, APauseLeftOpenEndsWithTheStage) {
    Open({.tail = {1}});
    ASSERT_TRUE(Press("OnclickPause"));
    ASSERT_EQ(Time::timeScale, 0.f);
    platform::SceneManager::LoadScene("Loading");
    Step();
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Loading");
    EXPECT_EQ(Time::timeScale, 1.f) << "the pause was the stage's";
    // The time scale alone could be 1 while a hold was still registered, so the holds are checked
    // as well.
    EXPECT_FALSE(platform::Pause::AnyHeld());
}
