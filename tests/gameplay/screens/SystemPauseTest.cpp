// The pause screen's way out: abandoning the run banks its coins, clears it and updates no record.
#include "ScreensFixture.h"

#include "core/DataController.h"
#include "core/HeroInfo.h"
#include "gameplay/screens/SystemPause.h"

#include <gtest/gtest.h>

using namespace screens_test;

namespace {

// Gives the run coins, kills, heroes and buffs, opens the pause screen, presses back twice in one
// frame and checks what is left. The run's 340 coins are far above the seeded record of 10, so an
// update of that record would show.
class SystemPauseTest : public ScreensTest {};

TEST_F(SystemPauseTest, BackAbandonsTheRunBankingItsCoinsWithoutARecord) {
    GameManager::totalCoin = 1000;
    GameManager::topCoinStage = 10;
    GameManager::topKillStage = 20;
    DataController::GetHeroByID(0)->bestKill = 5;
    GameManager::stage = 6;
    GameManager::coinStage = 340;
    GameManager::killStage = GameManager::KillsBeforeStage(6);
    GameManager::listHeroBattle = {1, 2, 4};
    GameManager::idBuffGamePlay = {1, 1, 0, 1};
    GameManager::totalReplay = 2;
    Create<SystemPause>(SystemPause::kTemplate);
    harness->Step();
    ASSERT_TRUE(Click("OnclickBack"));
    // No frame runs between the two presses, so the scene has not changed yet and the button still
    // takes the second one. The total must be 1000 + 340 = 1340; banking the same coins twice
    // would give 1680.
    ASSERT_TRUE(Click("OnclickBack")) << "a second press in the same frame";
    harness->Step();

    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(GameManager::indexLoading, 0);
    EXPECT_EQ(GameManager::totalCoin, 1340);
    EXPECT_EQ(GameManager::stage, 0);
    EXPECT_EQ(GameManager::coinStage, 0);
    EXPECT_EQ(GameManager::killStage, 0);
    EXPECT_TRUE(GameManager::listHeroBattle.empty());
    EXPECT_EQ(GameManager::idBuffGamePlay, (std::array<int, 4>{}));
    EXPECT_EQ(GameManager::totalReplay, 0);
    EXPECT_EQ(GameManager::topCoinStage, 10);
    EXPECT_EQ(GameManager::topKillStage, 20);
    EXPECT_EQ(DataController::GetHeroByID(0)->bestKill, 5);
}

}  // namespace
