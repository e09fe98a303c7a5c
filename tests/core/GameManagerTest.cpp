/*
 * Checks the game's static state: its default values, the stage and experience lookups over the
 * built-in tables, the registries that tie save keys to fields, and the routing of notifications.
 * The tests share this state, so the fixture resets it before and after each of them. Lookups are
 * compared with literal results and, for the kill targets, with the raw table as well. Tests that
 * expect a log message capture the log around the calls and turn quiet mode off again when done.
 */
#include "core/GameManager.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using platform::Log;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GameManager::ResetToDefaults(); }
    void TearDown() override {
        GameManager::ResetToDefaults();
        // A presenter set by a test captures that test's local vector by reference, and the vector
        // is gone by the time TearDown runs. Clearing it keeps a later notification from writing
        // to dead memory and leaves the next test without a presenter.
        GameManager::notificationPresenter = nullptr;
    }
};

}  // namespace

TEST_F(GameManagerTest, AFreshInstallStartsWithTheStartingPurseAndThreeHeroes) {
    // SetUp has already reset everything, so these fields are dirtied first; otherwise a reset
    // that did nothing would pass.
    GameManager::totalCoin = 5;
    GameManager::unlockHero[7] = 1;
    GameManager::listHeroBattle = {1, 2};
    GameManager::ResetToDefaults();

    EXPECT_EQ(GameManager::totalCoin, 3000);
    EXPECT_EQ(GameManager::totalGem, 2);
    EXPECT_EQ(GameManager::maxHeroBattle, 3);
    EXPECT_EQ(GameManager::key_sound, 1);
    EXPECT_EQ(GameManager::key_music, 1);
    EXPECT_EQ(GameManager::tutorial, 0);
    // The thirteen elements not listed are zero, so hero 7, unlocked above, must be locked again.
    std::array<int, 16> unlocked{1, 1, 1};
    EXPECT_EQ(GameManager::unlockHero, unlocked);
    for (int level : GameManager::levelItemSupport) EXPECT_EQ(level, 1);
    for (int boost : GameManager::idBuffGamePlay) EXPECT_EQ(boost, 0);
    EXPECT_TRUE(GameManager::listHeroBattle.empty());
}

TEST_F(GameManagerTest, StagesCycleThroughTheFiveMapsLapByLap) {
    // Stage s is map s mod 5, lap s div 5 + 1: stage 7 is the Arena's second lap, stage 15 the
    // Forest's fourth.
    struct Case {
        int stage;
        const char* map;
        int lap;
    };
    const Case cases[] = {{0, "Forest", 1}, {4, "Palace", 1}, {5, "Forest", 2}, {7, "Arena", 2},
                          {8, "Tomb", 2},   {14, "Palace", 3}, {15, "Forest", 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameManager::MapNameOfStage(c.stage), std::string_view(c.map)) << "stage " << c.stage;
        EXPECT_EQ(GameManager::LapOfStage(c.stage), c.lap) << "stage " << c.stage;
    }
}

TEST_F(GameManagerTest, KillCountsOfARunAddUpTheTargetsOfEarlierStages) {
    EXPECT_EQ(GameManager::KillsBeforeStage(0), 0);
    // The stage's own target is left out: stages 0 to 2 ask for 15, 30 and 45 kills, 90 in all,
    // while stage 3's own 60 is not counted.
    EXPECT_EQ(GameManager::KillsBeforeStage(3), 0 + 15 + 30 + 45);
    EXPECT_EQ(GameManager::KillTargetOfStage(3), 60);
    EXPECT_EQ(GameManager::KillTargetOfStage(15), 240);
    for (int s = 0; s < GameManager::kStageCount; ++s) {
        EXPECT_EQ(GameManager::KillTargetOfStage(s), GameManager::DataSpawn[s][0]) << "stage " << s;
        EXPECT_EQ(GameManager::DataSpawn[s][1], 3 * (s + 1)) << "stage " << s;
    }
}

TEST_F(GameManagerTest, AStageOutsideTheTablesIsClampedAndReported) {
    Log::SetQuiet(true);
    Log::ResetOnce();
    Log::StartCapture();
    // Stage 16 takes the target of stage 15, 240, and stage -1 counts as stage 0, which has no
    // earlier kills. The message is checked for stage 16 alone.
    EXPECT_EQ(GameManager::KillTargetOfStage(16), 240);
    EXPECT_EQ(GameManager::KillsBeforeStage(-1), 0);
    bool reported = Log::CapturedContains("stage 16 is outside 0");
    Log::StopCapture();
    Log::SetQuiet(false);
    EXPECT_TRUE(reported);
}

TEST_F(GameManagerTest, BuiltInTablesHoldTheGameDesign) {
    EXPECT_EQ(GameManager::maxExpLevelHero.front(), 25.f);
    EXPECT_EQ(GameManager::maxExpLevelHero[23], 21231.f);  // level 24
    EXPECT_EQ(GameManager::maxExpLevelHero.back(), 10000000.f);
    EXPECT_TRUE(std::is_sorted(GameManager::maxExpLevelHero.begin(), GameManager::maxExpLevelHero.end()));
    EXPECT_EQ(GameManager::dataSkill[8][4], 400);
    EXPECT_EQ(GameManager::DataGrowEnemies[15], 130);
    EXPECT_EQ(GameManager::nameEnemies[8], "SkeletonArcher");

    const std::vector<int> expected[] = {
        {2, 4, 5, 8}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, {1, 5, 6, 7, 8}, {1, 3, 5, 6, 7}, {0, 2, 4, 5, 8}};
    for (int s = 0; s < 20; ++s) {
        const auto& row = GameManager::IdEnemiesSpawn[s];
        // Row 0 has a list of its own and rows 1 to 19 repeat the other five: stage 5 gives 4 % 5
        // + 1 = 5, and stage 6 wraps to 5 % 5 + 1 = 1.
        const auto& want = s == 0 ? expected[0] : expected[(s - 1) % 5 + 1];
        EXPECT_EQ(std::vector<int>(row.begin(), row.end()), want) << "stage " << s;
    }
}

TEST_F(GameManagerTest, HeroesPastTheExperienceTableKeepItsLastThreshold) {
    // Levels count from 1, so level 1 gives the first threshold. Level 0 falls back to that same
    // one, and levels 47 and 49 both give the last.
    EXPECT_EQ(GameManager::ExpToLeaveLevel(1), 25.f);
    EXPECT_EQ(GameManager::ExpToLeaveLevel(47), 10000000.f);
    EXPECT_EQ(GameManager::ExpToLeaveLevel(49), 10000000.f);
    EXPECT_EQ(GameManager::ExpToLeaveLevel(0), 25.f);
}

TEST_F(GameManagerTest, StoredFieldsAreReachedByTheirKeysInSaveOrder) {
    std::vector<std::string> keys;
    for (const auto& f : GameManager::StoredInts()) keys.emplace_back(f.key);
    const std::vector<std::string> intKeys = {
        "key_sound", "key_music",    "key_stage", "key_rate",      "totalGem",      "totalCoin",
        "totalReplay", "coinStage",  "killStage", "topCoinStage",  "topKillStage",  "stage",
        "tutorial",  "idHeroLeader", "unlockCoinBig", "maxHeroBattle", "_saveDay"};
    EXPECT_EQ(keys, intKeys);

    keys.clear();
    for (const auto& f : GameManager::StoredIntArrays()) keys.emplace_back(f.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"unlockHero", "levelItemSupport", "idBuffGamePlay", "BonusDailyRewards"}));

    // Writing through the registry writes the field itself.
    for (const auto& f : GameManager::StoredInts())
        if (f.key == "totalCoin") *f.field = 77;
    // A registry without this key would skip the write and leave the default 3000 coins, so this
    // also proves that the key was found.
    EXPECT_EQ(GameManager::totalCoin, 77);
    for (const auto& f : GameManager::StoredIntArrays())
        if (f.key == "idBuffGamePlay") {
            EXPECT_EQ(f.field.size(), 4u);
            f.field[3] = 1;
        }
    EXPECT_EQ(GameManager::idBuffGamePlay[3], 1);
}

TEST_F(GameManagerTest, ANotificationGoesToThePresenterEvenWithAnEmptyText) {
    std::vector<std::string> shown;
    GameManager::notificationPresenter = [&](const std::string& text, platform::Transform*) { shown.push_back(text); };
    GameManager::ShowNotification("", nullptr);
    GameManager::ShowNotification("Not enough gems", nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Not enough gems"}));
}

TEST_F(GameManagerTest, WithoutAPresenterANotificationIsLogged) {
    Log::SetQuiet(true);
    Log::StartCapture();
    GameManager::ShowNotification("Not enough coins", nullptr);
    bool logged = Log::CapturedContains("Not enough coins");
    Log::StopCapture();
    Log::SetQuiet(false);
    EXPECT_TRUE(logged);
}
