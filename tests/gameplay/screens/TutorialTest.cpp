// The first-play tutorial in the real scene "Tutorial", headless: the strict chain of panels with
// the chain standing while each shows, which swipes turn the chain and which do nothing, the
// training dummy alive until the attack panel sends the chain to it (at a quick player's pace and
// a slow one's), every step in sight on every screen shape, the dummy's death ending the walk one
// second later whatever step it is at, and the finish leading into the first real stage with
// nothing of the tutorial counted for the run.
#include "ScreensFixture.h"

#include "core/EventManager.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/screens/TutorialController.h"
#include "platform/device/Screen.h"
#include "platform/input/Gestures.h"
#include "platform/render/Camera.h"
#include "platform/render/NullGraphics.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Pause.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace screens_test;
using platform::Vector2;

namespace {

class TutorialTest : public game_start::GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        EventManager::RemoveAllListeners();
        ASSERT_TRUE(LoadDataStartGame::PrepareWithoutStartupScene());
        GameManager::tutorial = GameManager::kTutorialNotPlayed;
        GameManager::listHeroBattle = {1, 2};
        ASSERT_TRUE(harness->LoadScene("Tutorial"));
        harness->Step();
        ASSERT_NE(Tut(), nullptr);
    }
    void TearDown() override {
        EventManager::RemoveAllListeners();
        GameStartTest::TearDown();
    }

    static TutorialController* Tut() { return platform::Engine::Current().FindObjectOfType<TutorialController>(); }
    static UIGamePlay* Hud() { return platform::Engine::Current().FindObjectOfType<UIGamePlay>(); }
    static SwipeHeroes* Chain() { return platform::Engine::Current().FindObjectOfType<SwipeHeroes>(); }
    static Vector2 Heading() { return Chain()->dir; }
    static bool Shown(const platform::Ref<platform::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
    // The one panel showing now ("" for none).
    static std::string ShownPanel() {
        TutorialController* t = Tut();
        std::string shown;
        for (const auto* panel : {&t->tutorialShow, &t->tutorialWall, &t->tutorialRight, &t->tutorialUp,
                                  &t->tutorialAttackEnemies, &t->tutorialFinish})
            if (Shown(*panel)) shown += (shown.empty() ? "" : "+") + (*panel)->name;
        return shown;
    }
    void StepUntilPanel(const std::string& name) {
        ASSERT_TRUE(harness->StepUntil([&] { return ShownPanel() == name; }, 60 * 10))
            << "watchdog: '" << name << "' never came; showing '" << ShownPanel() << "'";
    }
    void Swipe(const char* direction) {
        platform::Gestures::QueueSwipe(direction);
        harness->Step(4);
    }
    // Up to the "right" panel, which has just appeared.
    void WalkToTheRightPanel() {
        StepUntilPanel("tutorialShow");
        ASSERT_TRUE(Click("OnclickCloseTutorialShow"));
        StepUntilPanel("tutorialWall");
        ASSERT_TRUE(Click("OnclickCloseTutorialWall"));
        StepUntilPanel("tutorialRight");
    }
    // The whole walk up to the attack panel at a player's pace: `pace` seconds on every panel
    // before its button or swipe; `atPanel` sees each panel as it has just appeared.
    template <class AtPanel> void WalkToTheAttackPanel(float pace, AtPanel atPanel) {
        struct Step {
            const char* panel;
            const char* button;  // or the swipe asked for
            bool swipe;
        };
        for (const Step step : {Step{"tutorialShow", "OnclickCloseTutorialShow", false},
                                Step{"tutorialWall", "OnclickCloseTutorialWall", false}, Step{"tutorialRight", "Right", true},
                                Step{"tutorialUp", "Up", true}, Step{"tutorialAttackEnemies", "", false}}) {
            StepUntilPanel(step.panel);
            atPanel(std::string(step.panel));
            harness->StepSeconds(std::max(pace, TutorialController::kConditionDelay));
            if (step.swipe) Swipe(step.button);
            else if (*step.button) ASSERT_TRUE(Click(step.button)) << step.button;
        }
    }
};

// The screen as the window reports it (layout) and as the graphics draws it (the camera).
struct ShapeScope {
    platform::NullGraphics graphics;
    explicit ShapeScope(platform::Vector2 size) {
        platform::Screen::Override({.width = int(size.x), .height = int(size.y)});
        graphics.SetScreenSize(size);
        platform::Graphics::SetCurrent(&graphics);
    }
    ~ShapeScope() {
        platform::Graphics::SetCurrent(nullptr);
        platform::Screen::ResetOverrides();
    }
};

TEST_F(TutorialTest, TheChainStandsWhileAPanelShowsAndMarchesBetweenThem) {
    StepUntilPanel("tutorialShow");
    EXPECT_EQ(GameManager::speed, 0.f);
    harness->StepSeconds(2.f);
    EXPECT_EQ(ShownPanel(), "tutorialShow") << "a button panel waits for its button";
    ASSERT_TRUE(Click("OnclickCloseTutorialShow"));
    harness->Step();
    EXPECT_EQ(ShownPanel(), "");
    EXPECT_EQ(GameManager::speed, 4.f);
    StepUntilPanel("tutorialWall");
    EXPECT_EQ(GameManager::speed, 0.f);
    // A pause and its continue in between do not set the chain marching under the panel.
    Hud()->OnclickPause();
    harness->Step();
    Hud()->Continue();
    harness->Step();
    EXPECT_EQ(GameManager::speed, 0.f);
    EXPECT_EQ(ShownPanel(), "tutorialWall");
}

TEST_F(TutorialTest, OnTheRightPanelOnlyARightSwipeAfterHalfASecondTurnsTheChain) {
    WalkToTheRightPanel();
    struct Case {
        const char* swipe;
        bool turns;
    };
    // In order: too early, then the wrong ways, then the one asked for.
    Swipe("Right");
    EXPECT_EQ(ShownPanel(), "tutorialRight") << "a swipe in the first half second does nothing";
    EXPECT_EQ(Heading(), Vector2::down());
    harness->StepSeconds(TutorialController::kConditionDelay);
    platform::Pause::Hold(platform::PauseReason::PauseScreen);
    Swipe("Right");
    EXPECT_EQ(ShownPanel(), "tutorialRight") << "a swipe over the pause screen does nothing";
    platform::Pause::Release(platform::PauseReason::PauseScreen);
    for (const Case c : {Case{"Up", false}, Case{"Down", false}, Case{"Left", false}, Case{"UpRight", false},
                         Case{"Right", true}}) {
        SCOPED_TRACE(c.swipe);
        Swipe(c.swipe);
        EXPECT_EQ(ShownPanel(), c.turns ? "" : "tutorialRight");
        EXPECT_EQ(Heading(), c.turns ? Vector2::right() : Vector2::down());
    }
    EXPECT_EQ(GameManager::speed, 4.f);
    EXPECT_EQ(Tut()->strDirCondition, Direction::None);
    Swipe("Up");
    EXPECT_EQ(Heading(), Vector2::right()) << "between panels no swipe steers";
}

// The heroes fight on their own, also while a panel holds the chain: the walk's path keeps the dummy
// out of every hero's reach until the attack panel has sent the chain on, however long the player
// takes, and then the chain reaches it without touching a wall or the dummy.
TEST_F(TutorialTest, TheDummyAwaitsTheAttackPanelAndFallsOnceTheChainIsSentToIt) {
    for (float pace : {0.6f, 4.f}) {
        SCOPED_TRACE(testing::Message() << pace << " s per panel");
        GameManager::tutorial = GameManager::kTutorialNotPlayed;
        ASSERT_TRUE(harness->LoadScene("Tutorial"));
        harness->Step();
        WalkToTheAttackPanel(pace, [](const std::string& panel) {
            EXPECT_EQ(GameManager::AllEnemies.size(), 1u) << "the dummy is gone when '" << panel << "' shows";
        });
        EXPECT_EQ(GameManager::AllEnemies.size(), 1u) << "the dummy fell while the attack panel held the chain";
        EXPECT_EQ(Hud()->countEnemiesDeath, 0);
        ASSERT_TRUE(Click("OnclickCloseTutorialAttackEnemies"));
        ASSERT_TRUE(harness->StepUntil([] { return GameManager::AllEnemies.empty(); }, 60 * 4))
            << "the chain never reached the dummy";
        StepUntilPanel("tutorialFinish");
        EXPECT_EQ(Chain()->Count(), 3) << "nobody was lost on the way";
        EXPECT_FALSE(Chain()->isStop);
    }
}

// At every step the chain, and at the attack panel the dummy, stand in the play area (on the
// screen, under the HUD) and under neither the panel's board nor the arrow pad.
TEST_F(TutorialTest, EveryStepShowsTheChainClearOfItsBoardAndThePadAtEveryShape) {
    for (platform::Vector2 screen : {platform::Vector2{540.f, 960.f}, {540.f, 1170.f}, {800.f, 600.f}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        ShapeScope shape(screen);
        GameManager::tutorial = GameManager::kTutorialNotPlayed;
        ASSERT_TRUE(harness->LoadScene("Tutorial"));
        harness->Step();
        auto rectOf = [&](platform::GameObject* o) {
            return platform::Canvas::ToScreen(o->GetComponent<platform::RectTransform>()->CanvasRect(), screen);
        };
        auto overlaps = [](platform::RectF a, platform::RectF b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        WalkToTheAttackPanel(1.f, [&](const std::string& panel) {
            harness->Step(2);  // the board's place follows the panel's shape
            platform::Camera* camera = platform::Camera::main();
            const platform::RectF hud = rectOf(platform::GameObject::Find("HudBar"));
            const platform::RectF pad = rectOf(platform::GameObject::Find("ArrowPad"));
            const platform::RectF board = rectOf(&platform::GameObject::Find(panel)->transform().Find("Board")->gameObject());
            std::vector<std::pair<std::string, platform::Vector3>> shown;
            for (size_t i = 0; i < Chain()->listPart.size(); ++i)
                shown.emplace_back(fmt::format("hero {}", i), Chain()->listPart[i]->transform().position());
            if (panel == "tutorialAttackEnemies" && !GameManager::AllEnemies.empty())
                shown.emplace_back("the dummy", GameManager::AllEnemies.front()->transform().position());
            for (const auto& [what, at] : shown) {
                // The picture's box: about a unit across and a unit and a half high.
                platform::Vector2 low = camera->WorldToScreenPoint({at.x - 0.5f, at.y - 0.7f, 0.f}, screen);
                platform::Vector2 high = camera->WorldToScreenPoint({at.x + 0.5f, at.y + 0.7f, 0.f}, screen);
                const platform::RectF box{low.x, high.y, high.x - low.x, low.y - high.y};
                EXPECT_TRUE(box.x >= 0.f && box.x + box.w <= screen.x && box.y >= hud.y + hud.h && box.y + box.h <= screen.y)
                    << what << " is out of sight at '" << panel << "'";
                EXPECT_FALSE(overlaps(box, board)) << what << " is under the board of '" << panel << "'";
                EXPECT_FALSE(overlaps(box, pad)) << what << " is under the arrow pad at '" << panel << "'";
            }
        });
    }
}

// The arrow pad's buttons count as the swipe a direction panel asks for: the wrong one does
// nothing, the one asked for turns the chain and closes the panel.
TEST_F(TutorialTest, TheArrowPadsButtonTakesADirectionPanelsTurn) {
    WalkToTheRightPanel();
    harness->StepSeconds(TutorialController::kConditionDelay);
    auto press = [&](const char* button) {
        auto* rect = platform::GameObject::Find(button)->GetComponent<platform::RectTransform>();
        const platform::RectF r = rect->ReferenceRect();
        platform::Gestures::QueueTap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        harness->Step(2);
    };
    press("OnclickArrowMove(0)");  // up
    EXPECT_EQ(ShownPanel(), "tutorialRight");
    EXPECT_EQ(Heading(), Vector2::down());
    press("OnclickArrowMove(2)");  // right
    EXPECT_EQ(ShownPanel(), "");
    EXPECT_EQ(Heading(), Vector2::right());
}

TEST_F(TutorialTest, ASwipeDownNeverCountsWhateverThePanel) {
    WalkToTheRightPanel();
    harness->StepSeconds(TutorialController::kConditionDelay);
    Tut()->strDirCondition = Direction::Down;  // even were a panel to ask for it
    Swipe("Down");
    EXPECT_EQ(ShownPanel(), "tutorialRight");
    EXPECT_EQ(Heading(), Vector2::down());
}

TEST_F(TutorialTest, TheWholeWalkIntoTheFirstRealStage) {
    GameManager::coinStage = 30;  // nothing of the tutorial counts for the run
    GameManager::killStage = 4;
    WalkToTheRightPanel();
    harness->StepSeconds(TutorialController::kConditionDelay);
    Swipe("Right");
    StepUntilPanel("tutorialUp");
    harness->StepSeconds(TutorialController::kConditionDelay);
    Swipe("Up");
    EXPECT_EQ(Heading(), Vector2::up());
    StepUntilPanel("tutorialAttackEnemies");
    ASSERT_TRUE(Click("OnclickCloseTutorialAttackEnemies"));
    // The heroes find the dummy on their own; its death ends the walk a second later.
    ASSERT_TRUE(harness->StepUntil([] { return GameManager::AllEnemies.empty(); }, 60 * 10))
        << "the chain never killed the training dummy";
    harness->StepSeconds(0.9f);
    EXPECT_EQ(ShownPanel(), "");
    StepUntilPanel("tutorialFinish");
    EXPECT_EQ(GameManager::speed, 0.f);
    EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialMenuHeroes);
    EXPECT_EQ(GameManager::killStage, 0);
    EXPECT_EQ(GameManager::coinStage, 0);
    EXPECT_EQ(GameManager::indexMain, 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("tutorial"), GameManager::kTutorialMenuHeroes) << "saved at once";
    harness->StepSeconds(3.f);
    EXPECT_EQ(Chain()->Count(), 3) << "the chain stands by the finish panel: nobody runs into a wall";
    ASSERT_TRUE(Click("OnclickCloseTut"));
    ASSERT_TRUE(StepUntilScene("GamePlay"));
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2}));
}

TEST_F(TutorialTest, AKillAtAnyStepEndsTheWalkOneSecondLaterAndDropsTheStepsStillToCome) {
    struct Case {
        const char* panel;  // the step the kill comes at
    };
    for (const Case c : {Case{"tutorialWall"}, Case{"tutorialAttackEnemies"}, Case{""}}) {
        SCOPED_TRACE(c.panel);
        GameManager::tutorial = GameManager::kTutorialNotPlayed;
        ASSERT_TRUE(harness->LoadScene("Tutorial"));
        harness->Step();
        StepUntilPanel("tutorialShow");
        ASSERT_TRUE(Click("OnclickCloseTutorialShow"));
        StepUntilPanel("tutorialWall");
        if (std::string(c.panel) != "tutorialWall") {
            ASSERT_TRUE(Click("OnclickCloseTutorialWall"));
            StepUntilPanel("tutorialRight");
            harness->StepSeconds(TutorialController::kConditionDelay);
            Swipe("Right");
            StepUntilPanel("tutorialUp");
            harness->StepSeconds(TutorialController::kConditionDelay);
            Swipe("Up");
            if (*c.panel == '\0') harness->StepSeconds(0.3f);  // on the way to the attack panel
            else StepUntilPanel(c.panel);
        }
        ASSERT_FALSE(GameManager::AllEnemies.empty());
        EventManager::TriggerEvent(Events::EnemiesKiller, GameManager::AllEnemies.front().get());
        harness->StepSeconds(0.9f);
        EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialNotPlayed);
        harness->StepSeconds(0.2f);
        EXPECT_EQ(ShownPanel(), "tutorialFinish");
        EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialMenuHeroes);
        harness->StepSeconds(3.f);
        EXPECT_EQ(ShownPanel(), "tutorialFinish") << "no step of the walk comes after its end";
        EXPECT_EQ(GameManager::speed, 0.f);
    }
}

TEST_F(TutorialTest, ALossInTheTutorialEndsNoRunItsReplayIsFreeAndLeavingCountsItDone) {
    struct Case {
        const char* button;
        const char* opens;
        int tutorialAfter;
    };
    for (const Case c : {Case{"OnclickReplay", "Tutorial", GameManager::kTutorialNotPlayed},
                         Case{"OnclickBack", "Main", GameManager::kTutorialMenuHeroes}}) {
        SCOPED_TRACE(c.button);
        GameManager::tutorial = GameManager::kTutorialNotPlayed;
        GameManager::totalGem = 0;
        ASSERT_TRUE(harness->LoadScene("Tutorial"));
        harness->Step();
        Chain()->Lose();
        ASSERT_TRUE(harness->StepUntil([] { return platform::GameObject::Find("OnclickReplay") != nullptr; }, 120));
        EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2})) << "no run ended";
        EXPECT_EQ(GameManager::totalCoin, 3000);
        ASSERT_TRUE(Click(c.button));
        ASSERT_TRUE(StepUntilScene(c.opens));
        EXPECT_EQ(GameManager::tutorial, c.tutorialAfter);
        EXPECT_EQ(GameManager::totalGem, 0) << "the tutorial's replay costs nothing";
        EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2}));
    }
}

}  // namespace
