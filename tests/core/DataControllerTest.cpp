/*
 * Fills the static record lists by hand and looks records up by id. The lists are shared by the
 * whole process, so the fixture clears them before and after each test to keep records from
 * reaching the next one.
 */
#include "core/DataController.h"

#include <gtest/gtest.h>

namespace {

class DataControllerTest : public ::testing::Test {
protected:
    void SetUp() override { DataController::Clear(); }
    void TearDown() override { DataController::Clear(); }
};

}  // namespace

TEST_F(DataControllerTest, ALookupFindsTheFirstRecordWithTheIdOrNone) {
    DataController::ListHeroInfo = {HeroInfo::Create(0, 3, 1, 0, 0, 0), HeroInfo::Create(1, 7, 2, 1, 5, 9),
                                    HeroInfo::Create(1, 99, 1, 0, 0, 0)};
    DataController::ListMissionSystem = {MissionMain::Create(0, 0, 0, 0), MissionMain::Create(19, 2, 57, 0)};
    DataController::ListEnemiesStat = {EnemiesStat::Create(4, 0, 32, 0.5f, 3, 5, 0, 0, 0.85f, 0.06f)};

    ASSERT_NE(DataController::GetHeroByID(1), nullptr);
    // Two records carry id 1, at levels 7 and 99, so the 7 shows which one was taken.
    EXPECT_EQ(DataController::GetHeroByID(1)->level, 7) << "the first match wins";
    EXPECT_EQ(DataController::GetHeroByID(12), nullptr);
    ASSERT_NE(DataController::GetMissionMainByID(19), nullptr);
    EXPECT_EQ(DataController::GetMissionMainByID(19)->progress, 57);
    EXPECT_EQ(DataController::GetMissionMainByID(5), nullptr);
    EXPECT_EQ(DataController::GetStatEnemiesByID(4)->curHP, 32.f);
    EXPECT_EQ(DataController::GetStatHeroByID(0), nullptr);
    EXPECT_EQ(DataController::GetQualityAttibuteHeroByID(0), nullptr);
}

TEST_F(DataControllerTest, ALookupReturnsTheRecordItselfForChangesInPlace) {
    DataController::ListHeroInfo = {HeroInfo::Create(0, 1, 1, 0, 0, 0)};
    // The change reaches the list only because the lookup points into it; a copy would leave exp
    // at 0.
    DataController::GetHeroByID(0)->exp += 24;
    EXPECT_EQ(DataController::ListHeroInfo[0].exp, 24);
}
