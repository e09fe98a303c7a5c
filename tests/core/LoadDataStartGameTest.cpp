#include "core/LoadDataStartGame.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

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

    ASSERT_EQ(DataController::ListHeroStat.size(), CSVReader::dataStatHr.size());
    ASSERT_EQ(DataController::ListHeroQualityAttribute.size(), CSVReader::dataQualityAttributeHr.size());
    ASSERT_EQ(DataController::ListEnemiesStat.size(), CSVReader::dataStatEnemies.size());
    for (size_t p = 0; p < DataController::ListHeroStat.size(); ++p) {
        EXPECT_EQ(DataController::ListHeroStat[p].id, static_cast<int>(p));
        EXPECT_EQ(DataController::ListHeroStat[p].curHP, CSVReader::dataStatHr[p].curhp);
        EXPECT_EQ(DataController::ListHeroQualityAttribute[p].idquality2, CSVReader::dataQualityAttributeHr[p].idquality2);
    }
    for (size_t p = 0; p < DataController::ListEnemiesStat.size(); ++p) {
        EXPECT_EQ(DataController::ListEnemiesStat[p].id, static_cast<int>(p));
        EXPECT_EQ(DataController::ListEnemiesStat[p].iArmor, CSVReader::dataStatEnemies[p].iarmor);
    }
    DataController::Clear();
    platform::Log::SetQuiet(false);
}
