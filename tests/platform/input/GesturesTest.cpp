/*
 * Checks that movements of a finger are given the right direction names, that swipes and double
 * taps reach their subscribers, and that a queued key press lasts one frame. Gestures and keys are
 * queued first and delivered while the harness steps, so each test queues, steps and then looks at
 * what arrived.
 */
#include "platform/app/Harness.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(Gestures, ClassifiesMovementsByFortyFiveDegreeSectors) {
    struct Case {
        Vector2 screenDelta;  // y grows downwards
        const char* name;
    };
    // Each direction covers 45°, 22.5° to either side of its axis. (100, -40) lies at 21.8° and is
    // still "Right", (100, -43) at 23.3° is "UpRight". The last movement is under half a pixel
    // long and has no direction.
    const Case cases[] = {
        {{100, 0}, "Right"},      {{-100, 0}, "Left"},      {{0, -100}, "Up"},         {{0, 100}, "Down"},
        {{100, -100}, "UpRight"}, {{-100, -100}, "UpLeft"}, {{100, 100}, "DownRight"}, {{-100, 100}, "DownLeft"},
        // Nearly diagonal: 22.5° is the border between "Right" and "UpRight".
        {{100, -40}, "Right"},    {{100, -43}, "UpRight"},  {{40, -100}, "Up"},        {{43, -100}, "UpRight"},
        {{-100, 44}, "DownLeft"}, {{-100, 40}, "Left"},     {{3, 100}, "Down"},        {{0.2f, 0.3f}, "None"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gestures::Classify(c.screenDelta), c.name) << c.screenDelta.x << ", " << c.screenDelta.y;
}

TEST(Gestures, ASwipeReportsStartThenItsDirectionOnEveryMoveThenEnd) {
    Harness harness;
    std::vector<std::string> seen;
    // Builds a handler that notes its own label with the swipe's direction, so one list shows the
    // order across all three kinds.
    auto record = [&seen](const char* what) {
        return [&seen, what](const Gesture& g) { seen.push_back(std::string(what) + ":" + g.swipe); };
    };
    int ids[] = {Gestures::Subscribe(GestureKind::SwipeStart, record("start")),
                 Gestures::Subscribe(GestureKind::Swipe, record("swipe")),
                 Gestures::Subscribe(GestureKind::SwipeEnd, record("end"))};
    Gestures::QueueSwipe("UpLeft");
    harness.Step(5);
    // The queued swipe is spread over several frames: a start, two moves and an end, all within
    // the five steps.
    EXPECT_EQ(seen, (std::vector<std::string>{"start:UpLeft", "swipe:UpLeft", "swipe:UpLeft", "end:UpLeft"}));
    // The handlers write to the local list, so they must be gone before it is. The second swipe
    // shows that they no longer run.
    for (int id : ids) Gestures::Unsubscribe(id);
    Gestures::QueueSwipe("Down");
    harness.Step(5);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Gestures, TwoQuickTapsMakeADoubleTapAndASlowSecondTapDoesNot) {
    Harness harness;
    int doubles = 0;
    Gestures::Subscribe(GestureKind::DoubleTap, [&](const Gesture&) { ++doubles; });
    Gestures::QueueDoubleTap({500, 500});
    harness.Step(5);
    EXPECT_EQ(doubles, 1);
    // This tap comes soon after the double tap and must not pair with its second tap; the next one
    // comes a second later, too late to pair with this one. The count therefore stays at 1.
    Gestures::QueueTap({500, 500});
    harness.StepSeconds(1.f);
    Gestures::QueueTap({500, 500});
    harness.Step(3);
    EXPECT_EQ(doubles, 1);
}

TEST(Input, AQueuedKeyPressIsDownForExactlyOneFrame) {
    Harness harness;
    Input::QueueKeyPress(KeyCode::LeftArrow);
    harness.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    harness.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    // The release follows in the very next frame, without being queued separately.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_EQ(Input::KeyFromName("Left"), KeyCode::LeftArrow);
    EXPECT_FALSE(Input::KeyFromName("Banana").has_value());
}
