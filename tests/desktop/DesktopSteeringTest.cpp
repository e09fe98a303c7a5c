// The desktop's ways of steering the chain (WASD, the pad's D-pad and stick, the skill key) and
// the optional turn buffer, against the steering rules: quarter turns only, and no two requests
// taken closer than 0.05 s.
#include "gameplay/StageScene.h"

#include "desktop/Controls.h"
#include "desktop/DesktopControls.h"
#include "desktop/DesktopSettings.h"
#include "gameplay/heroes/UISkillController.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"

#include <functional>
#include <string>
#include <vector>

using namespace stage_test;
using platform::Gamepad;
using platform::Input;
using platform::KeyCode;
using platform::PadButton;

namespace {

// One scripted input. The idle frames run first and the input is then taken in a frame of its own,
// so framesBefore = 0 places it one frame after the previous press and 3 places it four frames
// after.
struct Press {
    std::function<void()> queue;  // what the player does
    int framesBefore = 0;
};

// These helpers only build the action. Nothing is queued until Do() or a test calls it, and the
// key is captured by value so the Press can be stored in a table.
Press Key(KeyCode k, int before = 0) { return {[k] { Input::QueueKeyPress(k); }, before}; }
Press Pad(PadButton b, int before = 0) { return {[b] { Gamepad::QueueButtonPress(b); }, before}; }
Press Stick(Vector2 s, int before = 0) { return {[s] { Gamepad::QueueStick(s); }, before}; }

class DesktopSteering : public StageScene {
protected:
    // The settings and bindings are global and not part of the scene, so they are reset here
    // before the base class does its own cleaning up.
    void TearDown() override {
        DesktopSettings::Current() = DesktopSettings{};
        Controls::Active().ResetToDefaults();
        StageScene::TearDown();
    }
    // Opens a stage with the turn buffer as asked, past its first 0.05 s.
    void OpenStage(bool turnBuffer) {
        // Set before the stage opens; the buffer test then asserts that swipe() has taken the
        // value over.
        DesktopSettings::Current().turnBuffer = turnBuffer;
        Open({.tail = {1, 2}});
        Step(10);
    }
    void Do(const Press& p) {
        Step(p.framesBefore);
        p.queue();
        Step();
    }
};

}  // namespace

TEST_F(DesktopSteering, WasdThePadAndTheStickSteerByTheSameQuarterTurnRule) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        const char* heading;  // afterwards
    };
    // A fresh stage heads down, so left and right are quarter turns while up is a reversal. That
    // is why W alone is refused but passes after D. The exact diagonal is a tie between left and
    // down, and since down would change nothing, ending on "Left" shows that the horizontal side
    // wins. In the case of the stick held right, a request repeated on each frame would keep the
    // 0.05 s interval from running out, and the later up key would be lost.
    const Case cases[] = {
        {"D turns right", {Key(KeyCode::D)}, "Right"},
        {"A turns left", {Key(KeyCode::A)}, "Left"},
        {"W is a reversal of down: refused", {Key(KeyCode::W)}, "Down"},
        {"D, then W turns up", {Key(KeyCode::D), Key(KeyCode::W, 10)}, "Up"},
        {"the D-pad turns left", {Pad(PadButton::DPadLeft)}, "Left"},
        {"the D-pad's up is refused", {Pad(PadButton::DPadUp)}, "Down"},
        {"the stick pushed right turns right", {Stick({0.9f, -0.2f})}, "Right"},
        {"the stick inside the dead zone does nothing", {Stick({0.3f, 0.f})}, "Down"},
        {"the stick pushed up is a reversal: refused", {Stick({0.f, 1.f})}, "Down"},
        {"the stick exactly diagonal down-left turns left", {Stick({-0.7071068f, -0.7071068f})}, "Left"},
        {"held right, then swung up: right, then up",
         {Stick({1.f, 0.f}), Stick({0.f, 1.f}, 10)}, "Up"},
        {"held right does not ask again: a later up key still turns",
         {Stick({1.f, 0.f}), Stick({0.95f, 0.1f}, 10), Key(KeyCode::UpArrow, 10)}, "Up"},
        {"a remapped key steers and the old one no longer does",
         {{[] { Controls::Active().SetKey(Controls::kRight, 1, KeyCode::L); }}, Key(KeyCode::D, 5), Key(KeyCode::L, 10)},
         "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStage(false);
        for (const Press& p : c.presses) Do(p);
        EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), c.heading);
        // Centres the stick again, since some cases end with it still pushed and the next stage
        // must not start with that input.
        Gamepad::QueueStick({});
        Controls::Active().ResetToDefaults();
    }
}

TEST_F(DesktopSteering, TheTurnBufferKeepsATurnAskedForTooSoonAndTakesItAfterFiftyMilliseconds) {
    struct Case {
        const char* name;
        bool buffer;
        std::vector<Press> presses;
        std::vector<std::string> turns;  // the headings taken, in order
    };
    // In the case with three keys, up waits while the chain heads right, and down replaces it
    // before its time comes; from right, down is still a quarter turn, so the result is right,
    // then down. In the case after it, left is kept as well but is a reversal of right when it
    // falls due, so it is refused and only one turn remains.
    const Case cases[] = {
        // Off, the steering rules stand: a request within 0.05 s of the last is dropped.
        {"off: right then up one frame later: up is lost", false,
         {Key(KeyCode::RightArrow), Key(KeyCode::UpArrow, 0)}, {"Right"}},
        {"off: up four frames later passes", false, {Key(KeyCode::RightArrow), Key(KeyCode::UpArrow, 3)}, {"Right", "Up"}},
        {"on: right then up one frame later: both", true, {Key(KeyCode::RightArrow), Key(KeyCode::UpArrow, 0)},
         {"Right", "Up"}},
        {"on: only one turn is kept, the latest", true,
         {Key(KeyCode::RightArrow), Key(KeyCode::UpArrow, 0), Key(KeyCode::DownArrow, 0)}, {"Right", "Down"}},
        {"on: a kept turn still obeys the quarter-turn rule", true,
         {Key(KeyCode::RightArrow), Key(KeyCode::LeftArrow, 0)}, {"Right"}},
        {"on: the pad's quick double turn", true, {Pad(PadButton::DPadLeft), Pad(PadButton::DPadDown, 0)},
         {"Left", "Down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStage(c.buffer);
        ASSERT_EQ(swipe()->turnBuffer, c.buffer);
        std::vector<std::string> turns;
        std::vector<double> at;
        // Notes the heading and the time whenever the heading differs from the last one noted, or
        // from the starting "Down" while the list is empty. It has to run after each single frame,
        // because two turns between calls would be seen as one.
        auto watch = [&] {
            std::string now(Directions::NameOf(swipe()->strDirOld));
            if (turns.empty() ? now != "Down" : now != turns.back()) {
                turns.push_back(now);
                at.push_back(platform::Time::time);
            }
        };
        for (const Press& p : c.presses) {
            for (int i = 0; i < p.framesBefore; ++i) {
                Step();
                watch();
            }
            p.queue();
            Step();
            watch();
        }
        // Idle frames after the last press, so that a kept turn has time to be taken before the
        // list is compared.
        for (int i = 0; i < 12; ++i) {
            Step();
            watch();
        }
        EXPECT_EQ(turns, c.turns);
        // The small allowance absorbs rounding in the frame times. With a single turn there is no
        // pair to compare and the loop does not run.
        for (size_t i = 1; i < at.size(); ++i)
            EXPECT_GE(at[i] - at[i - 1], SwipeHeroes::kClickInterval - 1e-4) << "turns " << i - 1 << " and " << i;
        EXPECT_EQ(swipe()->queuedTurn, Direction::None) << "nothing left waiting";
    }
}

TEST_F(DesktopSteering, AQueuedTurnIsDroppedWhenTheGameHaltsMeanwhile) {
    OpenStage(true);
    Input::QueueKeyPress(KeyCode::RightArrow);
    Step();
    Input::QueueKeyPress(KeyCode::UpArrow);
    Step();
    // Proves that up is really waiting; without it the final checks would also pass if the key had
    // never been queued.
    ASSERT_EQ(swipe()->queuedTurn, Direction::Up);
    platform::Pause::Hold(platform::PauseReason::PauseScreen, hud());
    Step(10);
    platform::Pause::Release(platform::PauseReason::PauseScreen);
    // These frames run after the release, so a turn that had survived the halt would be taken now
    // and the heading would read "Up".
    Step(10);
    EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), "Right");
    EXPECT_EQ(swipe()->queuedTurn, Direction::None);
}

TEST_F(DesktopSteering, TheSkillKeyAndThePadsAFireTheSkillAsADoubleTapDoes) {
    for (const Press& p : {Key(KeyCode::Space), Pad(PadButton::A)}) {
        // Each input gets a new stage, because the first one leaves the skill cooling down and
        // isSkill has to start false.
        OpenStage(false);
        auto* skill = platform::Engine::Current().FindObjectOfType<UISkillController>();
        ASSERT_NE(skill, nullptr);
        ASSERT_FALSE(skill->isSkill);
        Do(p);
        EXPECT_TRUE(skill->isSkill) << "the skill was fired and cools down";
    }
    // Not during the first-play tutorial, as with a double tap.
    OpenStage(false);
    // Changed after the stage has opened, so the refusal has to come from the state at the moment
    // of the key press.
    GameManager::tutorial = GameManager::kTutorialNotPlayed;
    Do(Key(KeyCode::Space));
    EXPECT_FALSE(platform::Engine::Current().FindObjectOfType<UISkillController>()->isSkill);
}

TEST_F(DesktopSteering, ThePauseKeysPauseAndResumeAndEscapeIsNotAlsoTakenAsBack) {
    struct Case {
        const char* name;
        std::function<void()> press;
        bool bindO = false;  // O bound in place of P first
    };
    const Case cases[] = {
        {"Escape", [] { Input::QueueKeyPress(KeyCode::Escape); }},
        {"P", [] { Input::QueueKeyPress(KeyCode::P); }},
        {"the pad's Start", [] { Gamepad::QueueButtonPress(PadButton::Start); }},
        {"a key the player bound", [] { Input::QueueKeyPress(KeyCode::O); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStage(false);
        ASSERT_NE(DesktopControls::Instance(), nullptr);  // its Back also listens to Escape
        if (c.bindO) Controls::Active().SetKey(Controls::kPause, 1, KeyCode::O);
        // Clears every hold, so that the first press pauses and does not resume.
        platform::Pause::ReleaseAll();
        Step();
        c.press();
        // The second frame gives a press handled twice time to show: if Escape also counted as
        // Back, the pause it had just opened could be closed again.
        Step(2);
        EXPECT_TRUE(hud()->paused());
        c.press();
        Step(2);
        EXPECT_FALSE(hud()->paused()) << "the same key resumes";
        Controls::Active().ResetToDefaults();
    }
}
