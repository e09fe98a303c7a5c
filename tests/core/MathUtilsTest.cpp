#include "core/MathUtils.h"
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

TEST(MathUtils, TheRollFallsIntoTheWindowsOfTheScaledWeights) {
    struct Case {
        std::vector<float> weights;
        float roll;
        int index;
    };
    const Case cases[] = {
        {{0, 50, 50}, 30, 1},  {{0, 50, 50}, 50, 1},   {{0, 50, 50}, 70, 2},  {{0, 50, 50}, 0, 1},
        {{10, 0, 30}, 25, 0},  {{10, 0, 30}, 26, 2},   {{10, 0, 30}, 100, 2}, {{2, 2}, 50, 0},
        {{2, 2}, 50.01f, 1},   {{0, 0, 0}, 40, 0},     {{}, 40, 0},           {{0, 0, 7}, 0, 2},
        {{-5, 10, 10}, 10, 1}, // a negative weight counts as no chance
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::IndexByChanceForRoll(c.weights, c.roll), c.index)
            << testing::PrintToString(c.weights) << " roll " << c.roll;
}

TEST(MathUtils, ARollOfAHundredNeverFallsToAnIndexWithoutChance) {
    // Scaled to 100/3 each, the windows end a hair below 100 in float arithmetic; the top roll must
    // still go to the last weighted outcome, not to index 0 whose weight is 0.
    const std::vector<float> weights{0, 1, 1, 1};
    EXPECT_EQ(MathUtils::IndexByChanceForRoll(weights, 100.f), 3);
    const std::vector<float> sevenths{0, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(MathUtils::IndexByChanceForRoll(sevenths, 100.f), 7);
}

TEST(MathUtils, TheWeightedChoiceLeavesTheCallersWeightsAlone) {
    std::array<float, 2> weights{2, 2};
    platform::Random::InitState(3);
    MathUtils::RandomCollectionIndexByChance(weights);
    EXPECT_EQ(weights, (std::array<float, 2>{2, 2}));
}

TEST(MathUtils, OutcomesComeAsOftenAsTheirWeightsSay) {
    // The drop table of a stage once the chain is full: 180 of 332 for one coin.
    const std::vector<float> drops{18, 18, 20, 12, 15, 9, 10, 180, 50, 0, 0};
    std::vector<int> counts(drops.size());
    platform::Random::InitState(11);
    const int draws = 33200;
    for (int i = 0; i < draws; ++i) ++counts[MathUtils::RandomCollectionIndexByChance(drops)];
    EXPECT_EQ(counts[9], 0);
    EXPECT_EQ(counts[10], 0);
    for (size_t i = 0; i < 9; ++i) {
        double expected = draws * drops[i] / 332.0;
        EXPECT_NEAR(counts[i], expected, 5 * std::sqrt(expected)) << "index " << i;
    }
}
