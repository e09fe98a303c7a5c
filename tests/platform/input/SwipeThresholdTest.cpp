/*
 * Drags a simulated pointer sideways by a set distance and checks whether Gestures reports a swipe
 * start for the threshold asked for. Each case has its own engine, and the last check reads the
 * default back from a new one.
 */
#include "platform/app/Harness.h"
#include "platform/input/Gestures.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SwipeThreshold, ASwipeStartsOnceTheFingerHasTravelledTheChosenDistance) {
    struct Case {
        float threshold;  // asked for
        float drag;       // reference pixels moved
        bool swipe;
    };
    const Case cases[] = {
        {40.f, 39.f, false}, {40.f, 40.f, true},  {60.f, 50.f, false}, {60.f, 61.f, true},
        {20.f, 25.f, true},  {5.f, 12.f, false},   // clamped up to the smallest allowed, 15
        {900.f, 160.f, true},                      // clamped down to the largest allowed, 150
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", drag " << c.drag);
        Harness harness;
        // Set after the harness is made, because a new engine starts at the default. Asking for 5
        // gives 15, so a drag of 12 starts nothing.
        Gestures::SetSwipeThreshold(c.threshold);
        int swipes = 0;
        int id = Gestures::Subscribe(GestureKind::SwipeStart, [&swipes](const Gesture&) { ++swipes; });
        Gestures::QueuePointerDown({500.f, 1000.f});
        harness.Step();
        Gestures::QueuePointerMove({500.f + c.drag, 1000.f});
        harness.Step();
        Gestures::QueuePointerUp({500.f + c.drag, 1000.f});
        harness.Step();
        EXPECT_EQ(swipes == 1, c.swipe);
        Gestures::Unsubscribe(id);
    }
    // The last case left the threshold at its upper limit, so this would show a value carried over
    // between engines.
    Harness fresh;
    EXPECT_EQ(Gestures::SwipeThreshold(), Gestures::kSwipeThreshold) << "each engine starts at the default";
}
