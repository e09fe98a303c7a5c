#pragma once
// The game's data as start-up leaves it, for the benchmarks that build a real stage: the balance
// tables read, the records of every hero and mission made, the stored lists completed. `Fresh`
// first puts the game's state back to a first start (for a benchmark that builds many stages).
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"

namespace bench_data {

inline bool Load() {
    CSVReader reader;
    if (!reader.LoadDataGame()) return false;
    LoadDataStartGame::BuildRecordLists();
    LoadDataStartGame::CompleteStoredLists();
    return true;
}

inline bool Fresh() {
    GameManager::ResetToDefaults();
    EventManager::RemoveAllListeners();
    DataController::Clear();
    return Load();
}

}  // namespace bench_data
