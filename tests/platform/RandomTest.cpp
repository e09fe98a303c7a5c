/*
 * Seeds the shared generator and checks the range rules of its int and float overloads, then that
 * reseeding replays a draw.
 */
#include "platform/util/Random.h"

#include <gtest/gtest.h>

using platform::Random;

TEST(Random, WholeNumbersExcludeTheUpperBoundAndRealsReachBothEnds) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range yields its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    Random::InitState(42);
    int a = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
