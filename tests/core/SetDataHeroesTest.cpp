/*
 * Checks the arithmetic that turns base values, level, quality tier and boosts into the final
 * figures of heroes and enemies. The cases edit the static records in DataController or pass a
 * level, call SetDataInfo on a calculator and read the result from the calculator's fields. Gains
 * per level are added first, for heroes the percentages then apply to that sum, and the fraction
 * is dropped last. Other tests cover damaged progress, ids without a record and a calculator used
 * more than once.
 */
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SetDataEnemies.h"
#include "core/SetDataHeroes.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

using platform::Log;

namespace {

// One hero (id 0) with round numbers, whose progress and attributes each case sets.
class StatDerivation : public ::testing::Test {
protected:
    void SetUp() override {
        DataController::Clear();
        // Fractions such as 10.7 and 100.9 tell truncation from rounding: they must give 10 and
        // 100, not 11 and 101. The last three values are the gains per level: 2 damage, 10 health,
        // 0.5 armor.
        DataController::ListHeroStat = {HeroStat::Create(0, 10.7f, 100.9f, 2.5f, 1.f, 2.f, 4.f, 2.f, 10.f, 0.5f)};
        DataController::ListHeroInfo = {HeroInfo::Create(0, 1, 1, 0, 0, 0)};
        DataController::ListHeroQualityAttribute = {HeroQualityAttribute::Create(0, 0, 3, 4, 20, 50, 30)};
        DataController::ListEnemiesStat = {EnemiesStat::Create(0, 12.9f, 40.5f, 1.9f, 2.2f, 5.f, 1.f, 0.25f, 1.1f, 0.08f)};
        Log::SetQuiet(true);
        Log::ResetOnce();
    }
    void TearDown() override {
        DataController::Clear();
        Log::SetQuiet(false);
    }
    HeroInfo& info() { return DataController::ListHeroInfo[0]; }
    HeroStat& stat() { return DataController::ListHeroStat[0]; }
};

}  // namespace

TEST_F(StatDerivation, AHeroAtLevelOneWithoutBonusesGetsItsBaseValuesTruncated) {
    SetDataHeroes calc;
    ASSERT_TRUE(calc.SetDataInfo(0, false, false));
    EXPECT_EQ(calc.sumAtk, 10.f);
    EXPECT_EQ(calc.sumHp, 100.f);
    EXPECT_EQ(calc.sumArmor, 2.f);
    EXPECT_EQ(calc.timeAtk, 1.f);
    EXPECT_EQ(calc.radius, 2.f);
    EXPECT_EQ(calc.distance, 4.f);
    EXPECT_EQ(calc.damageSkill, 1.f);  // Ahelaza's skill at level 1
    EXPECT_EQ(calc.quality, 0);
    EXPECT_EQ(calc.idSkin, 0);
}

// At level 5 health is 100.9 + 4 × 10 = 140.9, cut to 140, and armor is 2.5 + 4 × 0.5 = 4.5, cut
// to 4. The health boost shows that the cut comes last: 100.9 × 1.25 = 126.125 gives 126, while
// cutting first would give 125.
TEST_F(StatDerivation, LevelTierAndBoostsCombineAsTheFormulasSay) {
    struct Case {
        const char* name;
        float curAtk, iAtk, curTimeAtk;
        int level, quality, lvlSkill;
        bool boostHp, boostAtkSpeed;
        float sumAtk, sumHp, sumArmor, timeAtk, radius, distance, percentSpeedBullet, damageSkill;
    };
    // Slots: tier 1 damage +20 %, tier 2 range +50 %, tier 3 projectile speed +30 %.
    const Case cases[] = {
        {"level 5, tier 1: a = 18, +20 % = 21.6", 10, 2, 1, 5, 1, 1, false, false, 21, 140, 4, 1, 2, 4, 0, 1},
        {"attack-speed boost: 87.5 % of the time", 10, 2, 1, 1, 0, 1, false, true, 10, 100, 2, 0.875f, 2, 4, 0, 1},
        {"health boost: +25 %", 10, 2, 1, 1, 0, 1, true, false, 10, 126, 2, 1, 2, 4, 0, 1},
        {"tier 2 adds range to radius and distance", 10, 2, 1, 1, 2, 1, false, false, 12, 100, 2, 1, 3, 6, 0, 1},
        {"tier 3 adds projectile speed", 10, 2, 1, 1, 3, 1, false, false, 12, 100, 2, 1, 3, 6, 30, 1},
        {"skill level 5", 10, 2, 1, 1, 0, 5, false, false, 10, 100, 2, 1, 2, 4, 0, 5},
    };
    // One calculator serves all the cases, so leftovers would show: the tier 3 case ends with 30 %
    // projectile speed, and the next one expects 0.
    SetDataHeroes calc;
    for (const auto& c : cases) {
        stat().curAtk = c.curAtk;
        stat().iAtk = c.iAtk;
        stat().curTimeAtk = c.curTimeAtk;
        info().level = c.level;
        info().quality = c.quality;
        info().lvlSkill = c.lvlSkill;
        ASSERT_TRUE(calc.SetDataInfo(0, c.boostHp, c.boostAtkSpeed)) << c.name;
        EXPECT_EQ(calc.sumAtk, c.sumAtk) << c.name;
        EXPECT_EQ(calc.sumHp, c.sumHp) << c.name;
        EXPECT_EQ(calc.sumArmor, c.sumArmor) << c.name;
        EXPECT_FLOAT_EQ(calc.timeAtk, c.timeAtk) << c.name;
        EXPECT_FLOAT_EQ(calc.radius, c.radius) << c.name;
        EXPECT_FLOAT_EQ(calc.distance, c.distance) << c.name;
        EXPECT_EQ(calc.percentSpeedBullet, c.percentSpeedBullet) << c.name;
        EXPECT_EQ(calc.damageSkill, c.damageSkill) << c.name;
        EXPECT_EQ(calc.idSkin, c.quality) << c.name;
    }
}

// AddAttributeQuality accumulates, so SetDataInfo has to start its percentages afresh; otherwise
// the second call would give 60 % projectile speed instead of 30 %.
TEST_F(StatDerivation, DerivingTwiceGivesTheSameResult) {
    info().quality = 3;
    SetDataHeroes calc;
    calc.SetDataInfo(0, true, true);
    SetDataHeroes fresh;
    fresh.SetDataInfo(0, true, true);
    calc.SetDataInfo(0, true, true);
    EXPECT_EQ(calc.percentSpeedBullet, 30.f);
    EXPECT_EQ(calc.percentHp, fresh.percentHp);
    EXPECT_EQ(calc.sumHp, fresh.sumHp);
    EXPECT_EQ(calc.timeAtk, fresh.timeAtk);
}

TEST_F(StatDerivation, OnlyTheSixNamedAttributesRaiseASum) {
    SetDataHeroes calc;
    // Ids outside the six have no effect, and a positive 50 makes an unwanted addition visible in
    // the sum.
    for (int id : {-1, 6, 7, 8, 9, 42}) calc.AddAttributeQuality(id, 50);
    EXPECT_EQ(calc.percentAtk + calc.percentArmor + calc.percentAtkSpeed + calc.percentRange +
                  calc.percentSpeedBullet + calc.percentRadiusBullet + calc.percentHp,
              0.f);
    calc.AddAttributeQuality(SetDataHeroes::kAttributeArmor, 10);
    calc.AddAttributeQuality(SetDataHeroes::kAttributeArmor, 5);
    calc.AddAttributeQuality(SetDataHeroes::kAttributeRadiusBullet, 7);
    EXPECT_EQ(calc.percentArmor, 15.f);
    EXPECT_EQ(calc.percentRadiusBullet, 7.f);
}

// Bad records are brought into range and logged, not refused, so SetDataInfo still returns true.
// Level 0 taken literally would give 10.7 - 2 = 8.7 damage, cut to 8; the expected 10 shows that
// it counts as level 1.
TEST_F(StatDerivation, DamagedProgressIsReadSafelyAndReported) {
    struct Case {
        const char* name;
        int level, lvlSkill;
        float sumAtk, damageSkill;
        const char* says;
    };
    const Case cases[] = {
        {"skill level 0 reads level 1", 1, 0, 10, 1, "skill level 0, outside 1"},
        {"skill level 9 reads level 5", 1, 9, 10, 5, "skill level 9, outside 1"},
        {"level 0 counts as level 1", 0, 1, 10, 1, "has level 0"},
    };
    for (const auto& c : cases) {
        Log::ResetOnce();
        info().level = c.level;
        info().lvlSkill = c.lvlSkill;
        SetDataHeroes calc;
        Log::StartCapture();
        EXPECT_TRUE(calc.SetDataInfo(0, false, false)) << c.name;
        bool said = Log::CapturedContains(c.says);
        Log::StopCapture();
        EXPECT_TRUE(said) << c.name;
        EXPECT_EQ(calc.sumAtk, c.sumAtk) << c.name;
        EXPECT_EQ(calc.damageSkill, c.damageSkill) << c.name;
    }
}

TEST_F(StatDerivation, AHeroWithoutRecordsGetsNoStatsAndAnError) {
    SetDataHeroes calc;
    // A successful call comes first, so the zeros below prove that a failed one clears the old
    // result.
    calc.SetDataInfo(0, false, false);
    Log::StartCapture();
    EXPECT_FALSE(calc.SetDataInfo(12, false, false));
    bool said = Log::CapturedContains("no progress record for hero 12");
    Log::StopCapture();
    EXPECT_TRUE(said);
    EXPECT_EQ(calc.sumHp, 0.f);
    EXPECT_EQ(calc.sumAtk, 0.f);
    EXPECT_EQ(calc.timeAtk, 0.f);
}

// Gains are multiplied by level - 1 and the sum is cut once: at level 130 armor is 1.9 + 129 ×
// 0.08 = 12.22, giving 12, where cutting each part first would give 1 + 10 = 11.
TEST_F(StatDerivation, AnEnemyGainsItsPerLevelValuesAboveLevelOne) {
    struct Case {
        int level;
        float sumHp, sumAtk, sumArmor;
    };
    const Case cases[] = {
        {1, 40, 12, 1},      // the base values, truncated
        {5, 44, 13, 2},      // 40.5 + 4.4, 12.9 + 1.0, 1.9 + 0.32
        {130, 182, 45, 12},  // 40.5 + 141.9, 12.9 + 32.25, 1.9 + 10.32
        {0, 40, 12, 1},      // a level below 1 counts as 1
    };
    SetDataEnemies calc;
    for (const auto& c : cases) {
        ASSERT_TRUE(calc.SetDataInfo(0, c.level)) << "level " << c.level;
        EXPECT_EQ(calc.sumHp, c.sumHp) << "level " << c.level;
        EXPECT_EQ(calc.sumAtk, c.sumAtk) << "level " << c.level;
        EXPECT_EQ(calc.sumArmor, c.sumArmor) << "level " << c.level;
        EXPECT_FLOAT_EQ(calc.timeAtk, 2.2f);
        EXPECT_EQ(calc.radius, 5.f);
        EXPECT_EQ(calc.distance, 1.f);
    }
    // No enemy has id 9, and the failure also wipes the health left by the previous case.
    EXPECT_FALSE(calc.SetDataInfo(9, 5));
    EXPECT_EQ(calc.sumHp, 0.f);
}
