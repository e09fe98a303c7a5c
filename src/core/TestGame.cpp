/*
 * Overwrites progress fields in GameManager so that later content is open at once. Start calls
 * Apply only when both flags are set; Apply checks testGameAllowed itself too, because it is
 * public and can be called without a scene object.
 */
#include "core/TestGame.h"

#include "core/DataController.h"
#include "core/GameManager.h"
#include "platform/util/Log.h"

namespace {

constexpr int kTestHeroes = 9;         // heroes 0 … 8
constexpr int kTestChainSize = 9;
constexpr int kTestDailyRewards = 3;   // boxes 0 … 2 ready to collect

}  // namespace

// In a normal start the switch stays silent: the menu carries it on every visit.
void TestGame::Start() {
    if (isTest && testGameAllowed) Apply();
}

bool TestGame::Apply() {
    if (!testGameAllowed) {
        platform::Log::Warning(
            "TestGame is switched on but the app was not started with --test-game; progress left unchanged");
        return false;
    }
    int heroRecords = static_cast<int>(DataController::ListHeroInfo.size());
    // Stops at the smaller count: with 6 hero records only ids 0 to 5 are visited. Only a 0 is
    // raised to 1, so other values stay.
    for (int id = 0; id < kTestHeroes && id < heroRecords; ++id)
        if (GameManager::unlockHero[id] == 0) GameManager::unlockHero[id] = 1;
    GameManager::maxHeroBattle = kTestChainSize;
    GameManager::key_stage = GameManager::kLastStage;
    for (int day = 0; day < kTestDailyRewards; ++day) GameManager::BonusDailyRewards[day] = 1;
    platform::Log::Info("TestGame: heroes 0 … 8 unlocked, every stage open, three daily rewards ready");
    return true;
}
