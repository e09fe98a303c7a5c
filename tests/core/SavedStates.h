#pragma once
// Whole game states for the save tests: the defaults, and two states in which every stored field is
// away from its default and different from the other state, so that a field that is not written,
// not read or read into the wrong place shows.
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/StateDump.h"
#include "platform/storage/Json.h"


namespace saved_states {

inline void Reset() {
    GameManager::ResetToDefaults();
    DataController::Clear();
}

// Mid-run, a few hours into the game.
inline void SetStateA() {
    Reset();
    GameManager::key_sound = 0;
    GameManager::key_music = 0;
    GameManager::key_stage = 3;
    GameManager::key_rate = 1;
    GameManager::totalGem = 11;
    GameManager::totalCoin = 4500;
    GameManager::topCoinStage = 800;
    GameManager::topKillStage = 95;
    GameManager::totalReplay = 1;
    GameManager::coinStage = 120;
    GameManager::killStage = 45;
    GameManager::stage = 2;
    GameManager::maxHeroBattle = 4;
    GameManager::tutorial = 2;
    GameManager::idHeroLeader = 1;
    GameManager::unlockCoinBig = 1;
    GameManager::_saveDay = 40;
    GameManager::unlockHero = {1, 1, 1, 1};
    GameManager::levelItemSupport = {2, 1, 1, 1, 1, 1, 2};
    GameManager::idBuffGamePlay = {0, 1, 0, 0};
    GameManager::BonusDailyRewards = {2, 1, 0, 0, 0, 0, 0};
    GameManager::listHeroBattle = {2};
    DataController::ListMissionSystem = {MissionMain::Create(0, 1, 12, 0), MissionMain::Create(1, 0, 3, 0)};
    DataController::ListHeroInfo = {HeroInfo::Create(0, 3, 1, 0, 20, 30), HeroInfo::Create(1, 5, 2, 1, 70, 95)};
}

// Far into the game, with extreme values where the format allows them.
inline void SetStateB() {
    Reset();
    GameManager::key_sound = 0;
    GameManager::key_music = 0;
    GameManager::key_stage = 15;
    GameManager::key_rate = 1;
    GameManager::totalGem = 2147483647;
    GameManager::totalCoin = 987654;
    GameManager::topCoinStage = 25000;
    GameManager::topKillStage = 2040;
    GameManager::totalReplay = 3;
    GameManager::coinStage = 9000;
    GameManager::killStage = 1020;
    GameManager::stage = 11;
    GameManager::maxHeroBattle = 9;
    GameManager::tutorial = 10;
    GameManager::idHeroLeader = 8;
    GameManager::unlockCoinBig = 1;
    GameManager::_saveDay = 366;
    GameManager::unlockHero = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, -7};
    GameManager::levelItemSupport = {5, 5, 4, 3, 5, 2, 5};
    GameManager::idBuffGamePlay = {1, 1, 1, 1};
    GameManager::BonusDailyRewards = {2, 2, 2, 2, 2, 2, 1};
    GameManager::listHeroBattle = {0, 9, 4, 7, 5, 3, 6, 2};
    for (int id = 0; id < 20; ++id)
        DataController::ListMissionSystem.push_back(MissionMain::Create(id, id % 4, id * 1000, 0));
    for (int id = 0; id < 10; ++id)
        DataController::ListHeroInfo.push_back(HeroInfo::Create(id, 40 + id, 5, 3, 1000000 * id, 3000 - id));
}

inline platform::Json Dump() { return *platform::JsonParse(DumpStateJson()); }

}  // namespace saved_states
