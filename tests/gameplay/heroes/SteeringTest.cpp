/*
 * Sends steering requests into the real stage as swipes, arrow keys, on-screen buttons or direct
 * handler calls, and checks which of them turn the chain. Each table case holds a list of requests
 * that Send plays in order, letting frames pass before each; the outcome is read from the
 * controller behind swipe() and from the leader's part. A request too soon after the previous one
 * is dropped, so the tests run some frames before the first. The later tests cover the clock
 * behind that rule, the way points a turn leaves for the followers, and steering and the skill
 * while the game is halted.
 */
#include "gameplay/StageScene.h"

#include "gameplay/hud/GamePlayScene.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

using namespace stage_test;
using platform::Gestures;
using platform::Input;
using platform::KeyCode;

namespace {

// The first three go in as queued input and take effect when a frame runs. Name calls the
// controller's swipe handlers directly, for direction names such as "None" and "Other", and runs
// no frame of its own.
enum class Via { Swipe, Key, Button, Name };

struct Request {
    Via via;
    std::string what;   // direction name (swipe, key, name) or arrow index (button)
    // Send runs a further frame to deliver a key, so two keys are framesBefore + 1 frames apart: 0
    // means the next frame, 3 the fourth.
    int framesBefore = 0;  // frames to let pass before this request
};

struct SteeringCase {
    const char* name;
    std::vector<Request> requests;
    std::string strDirOld;  // afterwards, by name ("" for no direction)
    // Kept apart from strDirOld because the two can differ: after "None" the stored name is empty
    // while the chain still moves down.
    Vector2 dir;            // afterwards
    bool tutorialDone = true;
    // Copied to the controller's isStop, which stands for a lost stage in these cases.
    bool stopped = false;
};

class Steering : public StageScene {
protected:
    void Send(const Request& r) {
        Step(r.framesBefore);
        switch (r.via) {
            case Via::Swipe:
                Gestures::QueueSwipe(r.what);
                Step(2);  // the finger goes down, then its first movement names the swipe
                break;
            case Via::Key:
                // The name has to be one that KeyFromName knows, since its result is dereferenced
                // directly.
                Input::QueueKeyPress(*Input::KeyFromName(r.what));
                Step();
                break;
            case Via::Button: {
                auto* button = platform::GameObject::Find(GamePlayScene::ArrowButtonName(std::stoi(r.what)));
                // A fatal assertion leaves only Send, not the calling test, which goes on to its
                // own checks.
                ASSERT_NE(button, nullptr);
                Gestures::QueueTap(button->GetComponent<platform::RectTransform>()->ReferenceRect().center());
                Step();  // it reacts to the finger going down
                break;
            }
            case Via::Name: {
                platform::Gesture g;
                // The start comes before the movement, in the order a real finger would produce
                // them, and only the second call carries the direction.
                swipe()->On_SwipeStart(g);
                g.kind = platform::GestureKind::Swipe;
                g.swipe = r.what;
                swipe()->On_Swipe(g);
                break;
            }
        }
    }
};

}  // namespace

// A diagonal swipe gives the part that lies across the current movement: UpRight means Right while
// moving down, but Up while moving right. Reversals and repeats of the stored direction are
// refused, so once "None" has emptied it, even Up passes for a chain moving down. In the "not
// queued" case the final Left is a reversal of Right and is refused; had the dropped Up been
// applied later, Left would have been a quarter turn and passed.
TEST_F(Steering, OnlyQuarterTurnsPassAndRequestsCloserThanAFrameGapOfFiftyMillisecondsAreDropped) {
    const SteeringCase cases[] = {
        {"moving down, an UpRight swipe turns right", {{Via::Swipe, "UpRight"}}, "Right", {1, 0}},
        {"moving right, an UpRight swipe turns up", {{Via::Key, "Right"}, {Via::Swipe, "UpRight", 10}}, "Up", {0, 1}},
        {"moving down, a DownLeft swipe turns left", {{Via::Swipe, "DownLeft"}}, "Left", {-1, 0}},
        {"moving left, a DownRight swipe turns down", {{Via::Key, "Left"}, {Via::Swipe, "DownRight", 10}}, "Down",
         {0, -1}},
        {"moving down, Up is refused", {{Via::Swipe, "Up"}}, "Down", {0, -1}},
        {"moving down, Down is refused", {{Via::Key, "Down"}}, "Down", {0, -1}},
        {"a refusal resets the clock: a turn one frame later is dropped",
         {{Via::Key, "Up"}, {Via::Key, "Right", 0}}, "Down", {0, -1}},
        {"after a refusal a turn 0.05 s later passes", {{Via::Key, "Up"}, {Via::Key, "Right", 3}}, "Right", {1, 0}},
        {"a second turn two frames after the first is dropped, not queued",
         {{Via::Key, "Right"}, {Via::Key, "Up", 1}, {Via::Key, "Left", 30}}, "Right", {1, 0}},
        {"\"None\" is stored as no direction and turns nothing", {{Via::Name, "None"}}, "", {0, -1}},
        {"\"Other\" is stored as no direction and turns nothing", {{Via::Name, "Other"}}, "", {0, -1}},
        {"after \"None\" even a reversal passes", {{Via::Name, "None"}, {Via::Key, "Up", 5}}, "Up", {0, 1}},
        {"an arrow button turns on the finger going down", {{Via::Button, "2"}}, "Right", {1, 0}},
        {"an arrow button's reversal is refused", {{Via::Button, "0"}}, "Down", {0, -1}},
        {"no steering while the first-play tutorial runs",
         {{Via::Swipe, "Right"}, {Via::Key, "Left", 10}, {Via::Button, "2", 10}}, "Down", {0, -1}, false},
        {"a lost stage ignores swipes and buttons", {{Via::Swipe, "Right"}, {Via::Button, "3", 10}}, "Down", {0, -1},
         true, true},
        {"a lost stage still takes the arrow keys", {{Via::Key, "Left"}}, "Left", {-1, 0}, true, true},
    };
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open({.tail = {1, 2}});
        // Set after Open and before any request, so that the running stage sees this tutorial
        // state when the requests arrive.
        GameManager::tutorial = c.tutorialDone ? GameManager::kTutorialDone : GameManager::kTutorialNotPlayed;
        swipe()->isStop = c.stopped;
        Step(10);  // past the first 0.05 s
        for (const Request& r : c.requests) Send(r);
        EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), c.strDirOld);
        EXPECT_EQ(swipe()->dir, c.dir);
        EXPECT_EQ(part(0).dir, c.dir) << "the leader faces the chain's direction";
    }
}

TEST_F(Steering, ARefusedRequestStillResetsTheClock) {
    Open({.tail = {1}});
    Step(30);
    // Makes sure the clock has run well up first; otherwise the small value checked at the end
    // would not prove a reset.
    ASSERT_GT(swipe()->timeClick, 0.4f);
    // The chain starts out moving down, so Up is a reversal and is refused.
    Input::QueueKeyPress(KeyCode::UpArrow);
    Step();
    EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), "Down");
    EXPECT_LT(swipe()->timeClick, 0.02f) << "reset by the refusal, then one frame counted";
}

TEST_F(Steering, ATurnDropsTheLeadersPositionAsAWayPointForEveryFollower) {
    Open({.tail = {1, 2, 3}});
    Step(10);
    Input::QueueKeyPress(KeyCode::RightArrow);
    Step();
    // posHead holds the place where the leader turned, and each follower must have it as its
    // newest way point in order to turn at the same corner.
    Vector2 corner = swipe()->posHead;
    for (int i = 1; i < count(); ++i) {
        ASSERT_FALSE(part(i).listPointMove.empty());
        EXPECT_EQ(part(i).listPointMove.back(), corner) << "follower " << i;
        // The turn leaves the chain's links alone: each follower still targets the part directly
        // before it.
        EXPECT_EQ(part(i).target.get(), &part(i - 1).gameObject());
    }
}

namespace {

// Counts the leader's skill uses in place of the real leader's skill.
struct SkillCounter : HeroesController {
    int uses = 0;
    // Overrides the call that the double tap ends in, so a use is counted without any real skill
    // effect.
    void Skill() override { ++uses; }
};

}  // namespace

TEST_F(Steering, WhileTheGameIsHaltedSteeringIsIgnoredButTheFirstTurnEndsReady) {
    using platform::Pause;
    using platform::PauseReason;
    struct HaltCase {
        const char* name;
        std::vector<PauseReason> held;
        Request request;
        std::string strDirOld;  // afterwards
        bool stillHeld;         // every reason held afterwards (else none)
    };
    // A turn request ends Ready only when Ready is the sole reason held. With the pause screen on
    // top, the same key neither turns the chain nor releases either reason.
    const HaltCase cases[] = {
        {"paused: a swipe", {PauseReason::PauseScreen}, {Via::Swipe, "Right"}, "Down", true},
        {"paused: an arrow key", {PauseReason::PauseScreen}, {Via::Key, "Left"}, "Down", true},
        {"paused: an arrow button", {PauseReason::PauseScreen}, {Via::Button, "2"}, "Down", true},
        {"help panel: an arrow key", {PauseReason::HelpPanel}, {Via::Key, "Right"}, "Down", true},
        {"an advert: a swipe", {PauseReason::Advert}, {Via::Swipe, "Left"}, "Down", true},
        {"Ready: a swipe ends it and turns", {PauseReason::Ready}, {Via::Swipe, "Right"}, "Right", false},
        {"Ready: an arrow key ends it and turns", {PauseReason::Ready}, {Via::Key, "Left"}, "Left", false},
        {"Ready: an arrow button ends it and turns", {PauseReason::Ready}, {Via::Button, "3"}, "Left", false},
        {"Ready under the pause screen stays", {PauseReason::Ready, PauseReason::PauseScreen}, {Via::Key, "Left"},
         "Down", true},
    };
    for (const HaltCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open({.tail = {1, 2}});
        Step(10);  // past the first 0.05 s
        // Held only after the ten frames, so that a request without effect can be put down to the
        // halt and not to the 0.05 s rule.
        for (PauseReason r : c.held) Pause::Hold(r, hud());
        Send(c.request);
        EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), c.strDirOld);
        for (PauseReason r : c.held) EXPECT_EQ(Pause::IsHeld(r), c.stillHeld) << platform::PauseReasonName(r);
        // Time stands still as long as a reason is held, and runs at normal speed again once the
        // turn has ended Ready.
        EXPECT_EQ(platform::Time::timeScale, c.stillHeld ? 0.f : 1.f);
    }
}

TEST_F(Steering, TheSkillIgnoresADoubleTapWhileTheGameIsHaltedReadyIncluded) {
    using platform::Pause;
    using platform::PauseReason;
    Open({.tail = {1}});
    auto* counter = platform::GameObject::Create("skill")->AddComponent<SkillCounter>();
    // The controller calls the skill through this pointer, so replacing it sends double taps to
    // the counter while the real leader stays in the chain.
    swipe()->heroConLeader = counter;
    for (PauseReason r : {PauseReason::PauseScreen, PauseReason::Ready}) {
        SCOPED_TRACE(platform::PauseReasonName(r));
        Pause::Hold(r, hud());
        Gestures::QueueDoubleTap({540.f, 1200.f});
        // The same six frames are given to the last tap, which does count, so the zero here is not
        // just a matter of too short a wait.
        Step(6);
        EXPECT_EQ(counter->uses, 0);
        EXPECT_TRUE(Pause::IsHeld(r)) << "a double tap is not a turn";
        // Released so that the next reason is tested alone and the final tap meets a running game.
        Pause::Release(r);
    }
    Gestures::QueueDoubleTap({540.f, 1200.f});
    Step(6);
    // Exactly one use: the taps made during the halts were dropped, not saved up for later.
    EXPECT_EQ(counter->uses, 1);
}
