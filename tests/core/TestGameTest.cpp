/*
 * Checks that TestGame::Apply() changes nothing while testGameAllowed is false, and that with the
 * flag set it opens heroes, stages and daily rewards. Each test starts from default game state
 * with ten hero records, and the flag is cleared afterwards because it is static.
 */
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/TestGame.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

using platform::Log;

namespace {

class TestGameSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        DataController::Clear();
        for (int id = 0; id < 10; ++id) DataController::ListHeroInfo.push_back(HeroInfo::Create(id, 1, 1, 0, 0, 0));
        Log::SetQuiet(true);
    }
    void TearDown() override {
        TestGame::testGameAllowed = false;
        GameManager::ResetToDefaults();
        DataController::Clear();
        Log::SetQuiet(false);
    }
};

}  // namespace

TEST_F(TestGameSwitch, DoesNothingUnlessTheAppWasStartedForDevelopment) {
    // The capture has to be running before Apply() logs, and the answer is kept so that capturing
    // ends before the checks.
    Log::StartCapture();
    EXPECT_FALSE(TestGame::Apply());
    bool said = Log::CapturedContains("--test-game");
    Log::StopCapture();
    EXPECT_TRUE(said);
    EXPECT_EQ(GameManager::unlockHero[5], 0);
    EXPECT_EQ(GameManager::key_stage, 0);
    EXPECT_EQ(GameManager::maxHeroBattle, 3);
}

TEST_F(TestGameSwitch, OpensHeroesStagesAndRewardsForADeveloper) {
    TestGame::testGameAllowed = true;
    GameManager::BonusDailyRewards[1] = 2;  // a collected box becomes ready again, as the switch says
    EXPECT_TRUE(TestGame::Apply());
    for (int id = 0; id <= 8; ++id) EXPECT_EQ(GameManager::unlockHero[id], 1) << "hero " << id;
    // Hero 9 has a record as well, yet stays locked.
    EXPECT_EQ(GameManager::unlockHero[9], 0);
    EXPECT_EQ(GameManager::maxHeroBattle, 9);
    EXPECT_EQ(GameManager::key_stage, 15);
    EXPECT_EQ(GameManager::BonusDailyRewards, (std::array<int, 7>{1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(TestGameSwitch, UnlocksOnlyHeroesThatHaveARecord) {
    TestGame::testGameAllowed = true;
    // Records 0 to 4 remain, so hero 5, unlocked in the test above, must now stay locked.
    DataController::ListHeroInfo.resize(5);
    TestGame::Apply();
    EXPECT_EQ(GameManager::unlockHero[4], 1);
    EXPECT_EQ(GameManager::unlockHero[5], 0);
}
