/*
 * Fills the game's static state with known values, dumps it to JSON and checks the result in two
 * ways. The text form is parsed with its order kept to compare the field names, and the Json form
 * is read for single values. SetStateA() has to come first because the lines after it replace
 * parts of what it set, and Reset() ends the test because that state outlives it.
 */
#include "core/StateDump.h"

#include "core/SavedStates.h"
#include "platform/app/Harness.h"

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Json;
using namespace saved_states;

TEST(StateDump, HoldsEveryFieldOfTheGameStateAndTheRecordLists) {
    platform::Harness harness;
    SetStateA();
    GameManager::AllEnemies = {GameObject::Create("Monster_SlimeTree"), GameObject::Create("Monster_SpiderSlow")};
    // The destroyed enemy keeps its place in AllEnemies, yet the dump is expected to name only the
    // living one.
    platform::Destroy(GameManager::AllEnemies[1].get());
    GameManager::speed = 2.5f;
    GameManager::isWin = true;
    DataController::ListHeroStat = {HeroStat::Create(0, 10, 100, 2, 1.5f, 3, 1, 1, 10, 0.5f)};
    DataController::ListHeroQualityAttribute = {HeroQualityAttribute::Create(0, 1, 2, 3, 10, 20, 30)};

    const Json dump = Dump();
    const Json& gm = dump.at("GameManager");
    // ordered_json keeps the keys as they stand in the text, so the list below fixes their order
    // as well as their names. A field added to the dump needs its name at the same place here.
    const auto inTextOrder = nlohmann::ordered_json::parse(DumpStateJson());
    std::vector<std::string> names;
    for (const auto& [name, value] : inTextOrder.at("GameManager").items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "key_sound", "key_music", "key_stage", "key_rate", "totalGem", "totalCoin", "topCoinStage",
                         "topKillStage", "totalReplay", "coinStage", "killStage", "stage", "maxHeroBattle", "tutorial",
                         "idHeroLeader", "unlockCoinBig", "_saveDay", "unlockHero", "levelItemSupport",
                         "idBuffGamePlay", "BonusDailyRewards", "listHeroBattle", "AllEnemies", "indexMain",
                         "indexLoading", "tutorialNoSave", "isLandscape", "isMagnet", "isWin", "isMSGamePlay",
                         "speed", "maxExpLevelHero", "dataSkill", "DataSpawn", "DataKillStage", "DataGrowEnemies",
                         "nameEnemies", "nameMap", "IdEnemiesSpawn"}));
    EXPECT_EQ(gm.at("nameMap").at(2), "Arena");
    EXPECT_EQ(gm.at("dataSkill").size(), 10u);
    EXPECT_EQ(gm.at("IdEnemiesSpawn").size(), GameManager::IdEnemiesSpawn.size());
    EXPECT_EQ(gm.at("totalCoin"), 4500);
    EXPECT_EQ(gm.at("levelItemSupport"), Json::parse("[2, 1, 1, 1, 1, 1, 2]"));
    EXPECT_EQ(gm.at("AllEnemies"), Json::parse(R"(["Monster_SlimeTree"])"));
    EXPECT_EQ(gm.at("isWin"), true);
    // 2.5 and 1.5 are exact in binary, so the float and the double compare equal; 0.1 would not.
    EXPECT_EQ(gm.at("speed"), 2.5);

    const Json& dc = dump.at("DataController");
    EXPECT_EQ(dc.at("ListHeroInfo").at(1),
              Json::parse(R"({"id":1,"level":5,"lvlSkill":2,"quality":1,"exp":70,"bestKill":95})"));
    EXPECT_EQ(dc.at("ListMissionSystem").size(), 2u);
    EXPECT_EQ(dc.at("ListHeroStat").at(0).at("curTimeAtk"), 1.5);
    EXPECT_EQ(dc.at("ListHeroQualityAttribute").at(0).at("percentquality3"), 30);
    // at() throws on a missing key, so a list without records must still be written as an empty
    // one.
    EXPECT_TRUE(dc.at("ListEnemiesStat").empty());
    Reset();
}
