// Claims of docs/BALANCE.md that the shipped tables must keep, checked through the real stat
// derivation. If one fails after a change to assets/data, rethink the change or the document.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SetDataEnemies.h"
#include "core/SetDataHeroes.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Loads the shipped CSV tables into CSVReader's static rows, copies them into DataController's
// static lists, and reads attack, health, armour and reach back through the calculators. The lists
// are shared by the whole test process, so SetUp() clears them before filling and TearDown()
// clears them again.
class ShippedBalance : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        CSVReader reader;
        auto loaded = reader.LoadDataGame(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data");
        // A fatal failure here ends SetUp() and makes gtest skip the test body, so no test runs on
        // half-filled tables. TearDown() still runs.
        ASSERT_TRUE(loaded.ok()) << loaded.error().Describe();
        // As the start-up does: record ids are the rows' positions.
        DataController::Clear();
        for (size_t p = 0; p < CSVReader::dataStatHr.size(); ++p) {
            const auto& r = CSVReader::dataStatHr[p];
            DataController::ListHeroStat.push_back(HeroStat::Create(static_cast<int>(p), r.curAtk, r.curHP, r.curArmor,
                                                                    r.curTimeAtk, r.radius, r.distance, r.iAtk,
                                                                    r.iHP, r.iArmor));
            // Each stat row also gets a HeroInfo with the same id, because Hero() looks that
            // record up to set its level.
            DataController::ListHeroInfo.push_back(HeroInfo::Create(static_cast<int>(p), 1, 1, 0, 0, 0));
        }
        for (size_t p = 0; p < CSVReader::dataQualityAttributeHr.size(); ++p) {
            const auto& r = CSVReader::dataQualityAttributeHr[p];
            DataController::ListHeroQualityAttribute.push_back(HeroQualityAttribute::Create(
                static_cast<int>(p), r.idquality1, r.idquality2, r.idquality3, r.percentquality1, r.percentquality2,
                r.percentquality3));
        }
        for (size_t p = 0; p < CSVReader::dataStatEnemies.size(); ++p) {
            const auto& r = CSVReader::dataStatEnemies[p];
            DataController::ListEnemiesStat.push_back(EnemiesStat::Create(static_cast<int>(p), r.curAtk, r.curHP,
                                                                          r.curArmor, r.curTimeAtk, r.radius,
                                                                          r.distance, r.iAtk, r.iHP, r.iArmor));
        }
    }
    void TearDown() override {
        DataController::Clear();
        platform::Log::SetQuiet(false);
    }

    struct Values {
        float sumAtk, sumHp, sumArmor, reach;
    };
    // The level travels through the shared HeroInfo, since SetDataInfo() takes only the id and two
    // flags; it must be written before that call. The result is a copy, so two heroes can be held
    // side by side although both came from the same heroCalc.
    Values Hero(int id, int level) {
        DataController::GetHeroByID(id)->level = level;
        heroCalc.SetDataInfo(id, false, false);
        return {heroCalc.sumAtk, heroCalc.sumHp, heroCalc.sumArmor, heroCalc.radius + heroCalc.distance};
    }
    // Here the growth entry of the stage is passed in directly. The index is not checked, so the
    // stage must have an entry in DataGrowEnemies.
    Values EnemyOfStage(int id, int stage) {
        enemyCalc.SetDataInfo(id, GameManager::DataGrowEnemies[stage]);
        return {enemyCalc.sumAtk, enemyCalc.sumHp, enemyCalc.sumArmor, enemyCalc.radius + enemyCalc.distance};
    }
    SetDataHeroes heroCalc;
    SetDataEnemies enemyCalc;
};

constexpr int kStarters[] = {0, 1, 2};
// Ids 3 and 9 stand in neither this group nor the next, so the melee and ranged comparison makes
// no claim about them.
constexpr int kMelee[] = {0, 4, 6, 8};
constexpr int kRangedAndArea[] = {1, 2, 5, 7};

}  // namespace

TEST_F(ShippedBalance, TheStartingHeroesGetThroughEveryArmourOfStageZero) {
    for (int hero : kStarters)
        for (int enemy : GameManager::IdEnemiesSpawn[0]) {
            // Equality fails too: an attack of 10 against an armour of 10 does not count as
            // getting through.
            float atk = Hero(hero, 1).sumAtk, armor = EnemyOfStage(enemy, 0).sumArmor;
            EXPECT_GT(atk, armor) << "hero " << hero << " vs " << GameManager::nameEnemies[enemy];
        }
}

TEST_F(ShippedBalance, StageZeroEnemiesThatAttackHurtLevelOneHeroes) {
    for (int enemy : GameManager::IdEnemiesSpawn[0]) {
        float atk = EnemyOfStage(enemy, 0).sumAtk;
        if (atk == 0.f) continue;  // the spider's web slows, it does not hurt
        // The armour must stay below half of the attack: an attack of 10 passes against 4.9 and
        // fails against 5.
        for (int hero : kStarters)
            EXPECT_GT(atk, 2.f * Hero(hero, 1).sumArmor) << GameManager::nameEnemies[enemy] << " vs hero " << hero;
    }
}

TEST_F(ShippedBalance, StageFifteenSkeletonsStopLevelOneHeroesButNotLevelFifteen) {
    const int warrior = 5;
    float armor = EnemyOfStage(warrior, 15).sumArmor;
    // Equality counts as stopped here, the exact opposite of the strict comparison below.
    for (int hero : kStarters) EXPECT_LE(Hero(hero, 1).sumAtk, armor) << "hero " << hero;
    for (int hero = 0; hero < 10; ++hero)
        for (int enemy : GameManager::IdEnemiesSpawn[15])
            EXPECT_GT(Hero(hero, 15).sumAtk, EnemyOfStage(enemy, 15).sumArmor)
                << "hero " << hero << " vs " << GameManager::nameEnemies[enemy];
}

TEST_F(ShippedBalance, MeleeHeroesAreSturdierAndRangedHeroesReachFarther) {
    // Checking all 16 pairs means the frailest melee hero must still have more health than the
    // sturdiest of the other group, and the shortest reach there must beat the longest melee
    // reach.
    for (int melee : kMelee)
        for (int other : kRangedAndArea) {
            Values m = Hero(melee, 1), o = Hero(other, 1);
            EXPECT_GT(m.sumHp, o.sumHp) << "hero " << melee << " vs " << other;
            EXPECT_GT(o.reach, m.reach) << "hero " << other << " vs " << melee;
        }
}
