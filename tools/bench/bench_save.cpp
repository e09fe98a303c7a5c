// The whole save and load of the game's progress as the game runs them: a late-game state (ten
// heroes, twenty missions, a full chain) encoded to its 24 keys and committed in one durable
// transaction, and read back with every value decoded. The save is measured in wall time, since
// most of it is waiting for the disk; the load never touches the disk (the store reads the file
// when it opens).
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include "TempStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::PlayerPrefs;

namespace {

void FillLateGameState() {
    GameManager::ResetToDefaults();
    DataController::Clear();
    GameManager::totalCoin = 987654;
    GameManager::unlockHero = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    GameManager::listHeroBattle = {0, 9, 4, 7, 5, 3, 6, 2};
    for (int id = 0; id < 20; ++id)
        DataController::ListMissionSystem.push_back(MissionMain::Create(id, id % 4, id * 1000, 0));
    for (int id = 0; id < 10; ++id)
        DataController::ListHeroInfo.push_back(HeroInfo::Create(id, 40 + id, 5, 3, 1000000 * id, 3000 - id));
}

void BM_SaveGame(benchmark::State& state) {
    TempStore store;
    if (!store.Open()) {
        state.SkipWithError("the store cannot be saved in the temp folder");
        return;
    }
    FillLateGameState();
    for (auto _ : state) {
        ++GameManager::totalCoin;  // something changed, as at every real save point
        if (!SaveGameController::SaveGame()) {
            state.SkipWithError("SaveGame failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveGame)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    TempStore store;
    if (!store.Open()) {
        state.SkipWithError("the store cannot be saved in the temp folder");
        return;
    }
    FillLateGameState();
    SaveGameController::SaveGame();
    for (auto _ : state) SaveGameController::LoadGame();
    benchmark::DoNotOptimize(DataController::ListHeroInfo.data());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
