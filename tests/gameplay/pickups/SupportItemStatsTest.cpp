/*
 * Checks the table that turns the seven support item levels into strengths and durations, by
 * calling ForLevels directly with no scene. The base row, the steps per level and the lower limit
 * are each pinned by literal numbers.
 */
#include "gameplay/pickups/SupportItemStats.h"

#include <gtest/gtest.h>

TEST(SupportItemStats, LevelOneGivesTheBaseValues) {
    const auto s = SupportItemStats::ForLevels({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(s.maxGemInChest, 40);
    EXPECT_EQ(s.minGem5, 5);
    EXPECT_EQ(s.maxGem5, 8);
    EXPECT_EQ(s.minGem10, 3);
    EXPECT_EQ(s.maxGem10, 5);
    EXPECT_EQ(s.hpBuff, 45);
    EXPECT_FLOAT_EQ(s.durationAtkSpeed, 8.f);
    EXPECT_FLOAT_EQ(s.durationMagnet, 8.f);
    EXPECT_FLOAT_EQ(s.radiusBomb, 2.5f);
    EXPECT_FLOAT_EQ(s.bombScale, 1.f);
    EXPECT_EQ(s.bombDamage, 500);
    EXPECT_FLOAT_EQ(s.shieldPoints, 1.f);
    EXPECT_FLOAT_EQ(s.durationFreeze, 8.f);
}

TEST(SupportItemStats, EachLevelAddsItsStep) {
    // Mixed levels show which entry drives which value. The first, at 3, gives 40 + 2 * 10 = 60
    // pieces; the second, at 2, gives 45 + 15 = 60 health.
    const auto s = SupportItemStats::ForLevels({3, 2, 3, 5, 2, 4, 5});
    EXPECT_EQ(s.maxGemInChest, 60);
    EXPECT_EQ(s.minGem5, 9);
    EXPECT_EQ(s.maxGem5, 12);
    EXPECT_EQ(s.minGem10, 7);
    EXPECT_EQ(s.maxGem10, 9);
    EXPECT_EQ(s.hpBuff, 60);
    EXPECT_FLOAT_EQ(s.durationAtkSpeed, 10.f);
    EXPECT_FLOAT_EQ(s.durationMagnet, 12.f);
    EXPECT_FLOAT_EQ(s.radiusBomb, 3.1f);
    EXPECT_FLOAT_EQ(s.bombScale, 1.35f);
    EXPECT_FLOAT_EQ(s.shieldPoints, 4.f);
    EXPECT_FLOAT_EQ(s.durationFreeze, 12.f);
}

TEST(SupportItemStats, LevelsBelowOneCountAsOne) {
    // Without the limit, level -2 would take three steps of 15 off the heal and leave 0.
    const auto s = SupportItemStats::ForLevels({0, -2, 0, 0, 0, 0, 0});
    EXPECT_EQ(s.maxGemInChest, 40);
    EXPECT_EQ(s.hpBuff, 45);
    EXPECT_FLOAT_EQ(s.radiusBomb, 2.5f);
}
