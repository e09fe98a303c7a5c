#include "core/LoadDataStartGame.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/SceneManager.h"
#include "platform/util/Log.h"

#include <algorithm>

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
        heroes.push_back(HeroStat::Create(static_cast<int>(heroes.size()), r.curattack, r.curhp, r.curarmor,
                                          r.curtimeattack, r.radius, r.distance, r.iattack, r.ihp, r.iarmor));
    auto& qualities = DataController::ListHeroQualityAttribute;
    qualities.clear();
    for (const QualityAttributeHeroes& r : CSVReader::dataQualityAttributeHr)
        qualities.push_back(HeroQualityAttribute::Create(static_cast<int>(qualities.size()), r.idquality1,
                                                         r.idquality2, r.idquality3, r.percentquality1,
                                                         r.percentquality2, r.percentquality3));
    auto& enemies = DataController::ListEnemiesStat;
    enemies.clear();
    for (const StatEnemies& r : CSVReader::dataStatEnemies)
        enemies.push_back(EnemiesStat::Create(static_cast<int>(enemies.size()), r.curattack, r.curhp, r.curarmor,
                                              r.curtimeattack, r.radius, r.distance, r.iattack, r.ihp, r.iarmor));
}

void LoadDataStartGame::SetLanguage() {
    const bool vietnamese = platform::Device::SystemLanguage() == "Vietnamese";
    platform::Localization::SetLanguage(vietnamese ? "Vietnamese" : "English");
}

void LoadDataStartGame::CompleteStoredLists() {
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
