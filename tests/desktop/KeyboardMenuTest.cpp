// Every menu screen with the keys alone: the focus ring walks the buttons, Return presses, Escape
// leads back out; a returning player reaches the battle without touching the mouse.
#include "services/GameStart.h"

#include "desktop/Controls.h"
#include "desktop/DesktopControls.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/services/AlertPanel.h"
#include "platform/services/RatingPanel.h"
#include "platform/services/TestStorePanel.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/UiFocus.h"

#include <functional>
#include <string>

using platform::Input;
using platform::KeyCode;
using platform::UiFocus;

namespace {

class KeyboardMenu : public game_start::GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        game_start::StoreProgress([] {
            GameManager::tutorial = GameManager::kTutorialDone;
            GameManager::tutorialNoSave = 100;  // the menu tutorial is done too
            GameManager::totalGem = 5;
        });
        OpenTitle();
        ASSERT_NE(DesktopControls::Instance(), nullptr);
    }
    void Press(KeyCode key, int frames = 3) {
        Input::QueueKeyPress(key);
        harness->Step(frames);
    }
    std::string Focused() const {
        platform::Button* b = UiFocus::Focused();
        return b ? b->gameObject().name : std::string("(none)");
    }
    // Tabs through the screen's buttons until `name` has the focus; false when a whole round
    // never reached it.
    bool TabTo(const std::string& name) {
        size_t round = UiFocus::Candidates().size() + 1;
        for (size_t i = 0; i < round; ++i) {
            if (Focused() == name) return true;
            Press(KeyCode::Tab, 1);
        }
        return Focused() == name;
    }
    static bool Open(const char* object) { return platform::GameObject::Find(object) != nullptr; }
};

}  // namespace

TEST_F(KeyboardMenu, AReturningPlayerWalksEveryMenuScreenAndReachesTheBattleWithKeysOnly) {
    // The title: the first key shows the ring on the start button, the next presses it.
    Press(KeyCode::Return);
    EXPECT_EQ(Focused(), "OnclickStart");
    Press(KeyCode::Return);
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->StepSeconds(1.f);

    // Each tab by Tab, then its screen's way back by Escape.
    struct Screen {
        const char* tab;
        const char* panel;
    };
    const Screen screens[] = {{"OnclickQuest", "systemMission"}, {"OnclickShop", "systemShop"},
                              {"OnclickSetting", "setting"}, {"OnclickHero", "systemHero"}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.tab);
        ASSERT_TRUE(TabTo(s.tab)) << "focused: " << Focused();
        Press(KeyCode::Return);
        harness->StepSeconds(0.8f);
        EXPECT_TRUE(Open(s.panel));
        // Inside the screen the arrows reach its buttons.
        Press(KeyCode::DownArrow);
        EXPECT_NE(Focused(), "(none)");
    }
    // The daily rewards open over the menu and Escape closes them.
    ASSERT_TRUE(TabTo("OnclickDailyReward"));
    Press(KeyCode::Return);
    harness->StepSeconds(0.8f);
    ASSERT_TRUE(Open("dailyReward"));
    Press(KeyCode::Escape);
    harness->StepSeconds(0.8f);
    EXPECT_FALSE(Open("dailyReward")) << "Escape took its way back";

    // The fight tab with the arrows from the hero tab beside it, then the battle button.
    ASSERT_TRUE(TabTo("OnclickHero"));
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "OnclickFight");
    Press(KeyCode::Return);
    harness->StepSeconds(0.8f);
    ASSERT_TRUE(Open("windowStage"));
    // The leader pick opens first on this store; its main button takes the chosen leader.
    Press(KeyCode::DownArrow);  // the ring left the tab under the window: the screen's main button
    ASSERT_EQ(Focused(), "OnclickContinue");
    Press(KeyCode::Return);
    harness->StepSeconds(0.5f);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "OnclickBattle");
    Press(KeyCode::Return);
    ASSERT_TRUE(StepUntilScene("GamePlay"));
}

TEST_F(KeyboardMenu, ThePadWalksTheMenuAsTheKeysDo) {
    using platform::Gamepad;
    using platform::PadButton;
    auto pad = [this](PadButton b) {
        Gamepad::QueueButtonPress(b);
        harness->Step(3);
    };
    pad(PadButton::A);
    EXPECT_EQ(Focused(), "OnclickStart");
    pad(PadButton::A);
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->StepSeconds(1.f);
    ASSERT_TRUE(TabTo("OnclickDailyReward"));
    pad(PadButton::A);
    harness->StepSeconds(0.8f);
    ASSERT_TRUE(Open("dailyReward"));
    pad(PadButton::B);
    harness->StepSeconds(0.8f);
    EXPECT_FALSE(Open("dailyReward")) << "B backs out";
}

TEST_F(KeyboardMenu, ThePointerHidesTheRingAndAKeyBringsItBackOnTheMainButton) {
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), "OnclickStart");
    platform::Gestures::QueueTap({60.f, 60.f});
    harness->Step(3);
    EXPECT_EQ(Focused(), "(none)");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "OnclickStart");
}

namespace {
class KeyboardFirstPlay : public game_start::GameStartTest {};
}  // namespace

TEST_F(KeyboardFirstPlay, AFreshInstallPlaysTheTutorialWithTheKeysAloneIntoTheFirstStage) {
    OpenTitle();
    ASSERT_NE(DesktopControls::Instance(), nullptr);
    auto press = [this](KeyCode key) {
        Input::QueueKeyPress(key);
        harness->Step(3);
    };
    press(KeyCode::Return);
    press(KeyCode::Return);
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    // Each panel with a button: Tab brings the ring to it, Return presses it; the direction panels
    // take the arrow they ask for. The watchdog bounds the walk.
    auto panelButton = [] {
        for (platform::Button* b : UiFocus::Candidates())
            if (b->gameObject().name.rfind("OnclickCloseTut", 0) == 0) return b;
        return static_cast<platform::Button*>(nullptr);
    };
    int buttons = 0, arrows = 0;
    bool reached = harness->StepUntil(
        [&] {
            if (Scene() == "GamePlay") return true;
            if (platform::Button* b = panelButton()) {
                for (int i = 0; i < 12 && UiFocus::Focused() != b; ++i) press(KeyCode::Tab);
                press(KeyCode::Return);
                ++buttons;
            } else {
                press(arrows++ % 2 == 0 ? KeyCode::RightArrow : KeyCode::UpArrow);
            }
            harness->Step(10);
            return false;
        },
        60 * 90);
    EXPECT_GE(buttons, 4) << "the show, wall, attack and finish panels";
    ASSERT_TRUE(reached) << "still in " << Scene();
    EXPECT_NE(GameManager::tutorial, GameManager::kTutorialNotPlayed) << "the tutorial counts as done";
}

// The panels the services and the awakening info open over the menu: Escape takes the way out
// their own button offers (an alert's Ok, a purchase's Cancel, the rating prompt's Later) and
// never the other choice.
TEST_F(KeyboardMenu, EscapeClosesEveryPanelByItsWayOut) {
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->StepSeconds(1.f);
    std::string answer;
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* button;    // its way out
        const char* expected;  // what the panel answered
    };
    const Case cases[] = {
        {"alert", [&] { platform::AlertPanel::Open("Title", "Text"); answer = "closed"; }, "OnclickAlertOk", "closed"},
        {"purchase",
         [&] { platform::TestStorePanel::Open({"10 Gems", "$0.99", 0, 10, ""}, [&](bool ok) { answer = ok ? "bought" : "cancelled"; }); },
         "OnclickCancelPurchase", "cancelled"},
        {"rating",
         [&] { platform::RatingPanel::Open([&](platform::ReviewChoice c) { answer = std::string(platform::ReviewChoiceName(c)); }); },
         "OnclickLater", "later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer.clear();
        c.open();
        harness->StepSeconds(0.5f);
        auto offered = [&] {
            for (platform::Button* b : UiFocus::Candidates())
                if (b->gameObject().name == c.button) return true;
            return false;
        };
        ASSERT_TRUE(offered());
        Press(KeyCode::Escape);
        harness->StepSeconds(0.5f);
        EXPECT_FALSE(offered()) << "the panel is closed";
        EXPECT_EQ(answer, c.expected);
    }
}
