/*
 * Checks how the start-up turns the CSV tables into the record lists used for lookups. CSVReader
 * fills its static tables from the asset folder, BuildRecordLists rebuilds DataController's lists
 * from them, and CompleteStoredLists then brings the saved hero list to one record per hero. The
 * steps depend on each other in that order. The lists are static too, so each test clears them
 * before building and again at its end.
 */
#include "core/LoadDataStartGame.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

// Record ids are positions in the tables, whatever the id column says; and a second start-up in the
// same process (tools, tests) must not list every record twice.
TEST(LoadDataStartGame, RecordsAreRebuiltFromTheTablesWithTheirRowPositionsAsIds) {
    platform::Log::SetQuiet(true);
    CSVReader reader;
    auto loaded = reader.LoadDataGame(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data");
    ASSERT_TRUE(loaded.ok()) << loaded.error().Describe();
    DataController::Clear();

    LoadDataStartGame::BuildRecordLists();
    LoadDataStartGame::BuildRecordLists();

    // The loops below index lists and tables by the same position, so a size mismatch must end the
    // test here. Sizes equal to the tables also show that the second build replaced the records
    // instead of adding to them.
    ASSERT_EQ(DataController::ListHeroStat.size(), CSVReader::dataStatHr.size());
    ASSERT_EQ(DataController::ListHeroQualityAttribute.size(), CSVReader::dataQualityAttributeHr.size());
    ASSERT_EQ(DataController::ListEnemiesStat.size(), CSVReader::dataStatEnemies.size());
    for (size_t p = 0; p < DataController::ListHeroStat.size(); ++p) {
        EXPECT_EQ(DataController::ListHeroStat[p].id, static_cast<int>(p));
        EXPECT_EQ(DataController::ListHeroStat[p].curHP, CSVReader::dataStatHr[p].curHP);
        EXPECT_EQ(DataController::ListHeroQualityAttribute[p].idquality2, CSVReader::dataQualityAttributeHr[p].idquality2);
    }
    for (size_t p = 0; p < DataController::ListEnemiesStat.size(); ++p) {
        EXPECT_EQ(DataController::ListEnemiesStat[p].id, static_cast<int>(p));
        EXPECT_EQ(DataController::ListEnemiesStat[p].iArmor, CSVReader::dataStatEnemies[p].iArmor);
    }
    DataController::Clear();
    platform::Log::SetQuiet(false);
}

// Every later lookup expects record k at position k; a stored list that parses but breaks that is
// repaired without losing any record that has a valid id.
TEST(LoadDataStartGame, StoredRecordsOutOfPlaceAreMovedToTheirIdsAndGapsFilledFresh) {
    platform::Log::SetQuiet(true);
    CSVReader reader;
    ASSERT_TRUE(reader.LoadDataGame(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data").ok());
    DataController::Clear();
    LoadDataStartGame::BuildRecordLists();
    struct Case {
        const char* name;
        std::vector<int> storedIds;  // each stored with level 10 + id
    };
    const Case cases[] = {
        {"one record with the wrong id", {5}},
        {"a repeated id keeps the first", {0, 1, 1, 2}},
        {"ids out of range are dropped", {0, 42, -3, 1}},
        {"shuffled", {3, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataController::ListHeroInfo.clear();
        // A record that repeats the id just before it gets 50 levels more, so the two can be told
        // apart: {0, 1, 1, 2} is stored with levels 10, 11, 61 and 12, and hero 1 must end at 11.
        for (size_t i = 0; i < c.storedIds.size(); ++i)
            DataController::ListHeroInfo.push_back(HeroInfo::Create(c.storedIds[i], 10 + c.storedIds[i] + (i > 0 && c.storedIds[i] == c.storedIds[i - 1] ? 50 : 0), 1, 0, 0, 0));
        LoadDataStartGame::CompleteStoredLists();
        const auto& heroes = DataController::ListHeroInfo;
        ASSERT_EQ(heroes.size(), DataController::ListHeroStat.size());
        for (size_t k = 0; k < heroes.size(); ++k) {
            EXPECT_EQ(heroes[k].id, static_cast<int>(k));
            bool stored = std::find(c.storedIds.begin(), c.storedIds.end(), static_cast<int>(k)) != c.storedIds.end();
            // A stored hero keeps level 10 + id, and a filled gap starts at level 1: for {5}, hero
            // 5 is expected at level 15 and the others at 1.
            EXPECT_EQ(heroes[k].level, stored ? 10 + static_cast<int>(k) : 1) << "hero " << k;
        }
    }
    DataController::Clear();
    platform::Log::SetQuiet(false);
}
