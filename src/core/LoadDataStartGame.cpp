#include "core/LoadDataStartGame.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/SceneManager.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <optional>
#include <vector>

using platform::Log;

namespace {

constexpr int kIndexMain = 0;
constexpr int kIndexTutorial = 2;

}  // namespace

void LoadDataStartGame::Start() {
    if (CSVReader::loadError) {
        platform::Application::ReportFatal("the game cannot start: its data tables did not load (" +
                                           CSVReader::loadError->Describe() + ")");
    } else {
        BuildRecordLists();
    }
    SetLanguage();
}

void LoadDataStartGame::OnclickStart() {
    if (pressed_) return;
    if (CSVReader::loadError) {
        Log::Error("the start button was pressed although the data tables did not load; nothing is started");
        return;
    }
    pressed_ = true;
    CompleteStoredLists();
    ChooseFirstScene();
    platform::SceneManager::LoadScene(kLoadingScene);
}

// Rebuilt rather than appended to, so that a second start-up scene in one process (tests, tools)
// does not list every record twice.
void LoadDataStartGame::BuildRecordLists() {
    auto& heroes = DataController::ListHeroStat;
    heroes.clear();
    for (const StatHeroes& r : CSVReader::dataStatHr)
        heroes.push_back(HeroStat::Create(static_cast<int>(heroes.size()), r.curAtk, r.curHP, r.curArmor,
                                          r.curTimeAtk, r.radius, r.distance, r.iAtk, r.iHP, r.iArmor));
    auto& qualities = DataController::ListHeroQualityAttribute;
    qualities.clear();
    for (const QualityAttributeHeroes& r : CSVReader::dataQualityAttributeHr)
        qualities.push_back(HeroQualityAttribute::Create(static_cast<int>(qualities.size()), r.idquality1,
                                                         r.idquality2, r.idquality3, r.percentquality1,
                                                         r.percentquality2, r.percentquality3));
    auto& enemies = DataController::ListEnemiesStat;
    enemies.clear();
    for (const StatEnemies& r : CSVReader::dataStatEnemies)
        enemies.push_back(EnemiesStat::Create(static_cast<int>(enemies.size()), r.curAtk, r.curHP, r.curArmor,
                                              r.curTimeAtk, r.radius, r.distance, r.iAtk, r.iHP, r.iArmor));
}

void LoadDataStartGame::SetLanguage() {
    const bool vietnamese = platform::Device::SystemLanguage() == "Vietnamese";
    platform::Localization::SetLanguage(vietnamese ? "Vietnamese" : "English");
}

namespace {

// Every later lookup finds record k at position k (the menus, the win screen and the drops index
// these lists by id without checking). A stored list that parses but does not keep to that (edited
// by hand, or written by a faulty version) is repaired here: records move to the position of their
// id, a repeated id keeps its first record, ids outside [0, count) are dropped, and a gap gets a
// fresh record. Each repair is logged with the key; no record with a valid id is lost.
template <class Record, class IdOf, class Fresh>
void KeepRecordsAtTheirIds(std::vector<Record>& list, int count, const char* key, IdOf idOf, Fresh fresh) {
    bool inOrder = static_cast<int>(list.size()) <= count;
    for (size_t i = 0; inOrder && i < list.size(); ++i) inOrder = idOf(list[i]) == static_cast<int>(i);
    if (inOrder) return;
    std::vector<std::optional<Record>> byId(static_cast<size_t>(std::max(count, 0)));
    int last = -1;
    for (const Record& r : list) {
        int id = idOf(r);
        if (id < 0 || id >= count) {
            platform::Log::Error("stored {}: dropped a record with id {} (ids run from 0 to {})", key, id, count - 1);
            continue;
        }
        if (byId[static_cast<size_t>(id)]) {
            platform::Log::Error("stored {}: id {} appears twice; kept the first record", key, id);
            continue;
        }
        byId[static_cast<size_t>(id)] = r;
        last = std::max(last, id);
    }
    list.clear();
    for (int id = 0; id <= last; ++id) {
        if (!byId[static_cast<size_t>(id)]) platform::Log::Error("stored {}: no record for id {}; a fresh one is used", key, id);
        list.push_back(byId[static_cast<size_t>(id)] ? *byId[static_cast<size_t>(id)] : fresh(id));
    }
    platform::Log::Error("stored {} did not keep each record at its id; repaired", key);
}

}  // namespace

bool LoadDataStartGame::PrepareWithoutStartupScene() {
    if (!DataController::ListHeroStat.empty()) return true;  // the start-up scene has run
    platform::Log::Info("starting without the start-up scene: loading the tables and the stored progress here");
    if (CSVReader::dataStatHr.empty()) {
        CSVReader reader;
        if (!reader.LoadDataGame()) return false;
    }
    SaveGameController::Instance();  // survives scene loads and saves at the save points
    // Its own load waits for the end of a scene build when one is running; the records below
    // need the stored progress now. Loading twice gives the same state as loading once.
    SaveGameController::LoadGame();
    BuildRecordLists();
    CompleteStoredLists();
    SetLanguage();
    return true;
}

void LoadDataStartGame::CompleteStoredLists() {
    int missionCount = 0;
    for (const DataMission& row : CSVReader::dataMission) missionCount = std::max(missionCount, row.id + 1);
    KeepRecordsAtTheirIds(DataController::ListMissionSystem, missionCount, "ListMissionSystem",
                          [](const MissionMain& m) { return m.idMission; },
                          [](int id) { return MissionMain::Create(id, 0, 0, 0); });
    KeepRecordsAtTheirIds(DataController::ListHeroInfo, static_cast<int>(DataController::ListHeroStat.size()),
                          "ListHeroInfo", [](const HeroInfo& h) { return h.id; },
                          [](int id) { return HeroInfo::Create(id, 1, 1, 0, 0, 0); });

    // The table lists each mission's stars together, ids ascending from 0, so a mission whose id
    // reaches the list's count is the next one missing and lands at the position of its id.
    auto& missions = DataController::ListMissionSystem;
    for (const DataMission& row : CSVReader::dataMission)
        if (row.id >= static_cast<int>(missions.size())) missions.push_back(MissionMain::Create(row.id, 0, 0, 0));

    auto& heroes = DataController::ListHeroInfo;
    for (int id = static_cast<int>(heroes.size()); id < static_cast<int>(DataController::ListHeroStat.size()); ++id)
        heroes.push_back(HeroInfo::Create(id, 1, 1, 0, 0, 0));
}

// On the first play the heroes join only if the chain does not hold them yet: the loading scene
// saves the chain, so a player who left during the tutorial comes back with them already there,
// and appending again would grow the chain at every such start.
void LoadDataStartGame::ChooseFirstScene() {
    if (GameManager::tutorial != GameManager::kTutorialNotPlayed) {
        GameManager::indexLoading = kIndexMain;
        return;
    }
    auto& chain = GameManager::listHeroBattle;
    for (int id : kFirstPlayHeroes)
        if (std::find(chain.begin(), chain.end(), id) == chain.end()) chain.push_back(id);
    GameManager::indexLoading = kIndexTutorial;
}
