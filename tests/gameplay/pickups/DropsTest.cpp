// The drops of enemy deaths: the weights by state, the draw, one hero food at a time, the
// hero-food candidates, the leader's experience, and what one kill does.
#include "gameplay/pickups/PickupScene.h"

#include "core/DataController.h"
#include "core/MathUtils.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/util/Random.h"

#include <algorithm>

using namespace pickup_test;

namespace {

// One state of the run and the two weights that depend on it. The other nine weights are the same
// in every case and are checked against one fixed list.
struct WeightCase {
    const char* what;
    int stage;
    std::vector<int> run;  // listHeroBattle
    int maxHeroBattle;
    bool foodLying;
    int unlockCoinBig;
    float heroFood;        // expected weight 10
    float coin10;          // expected weight 9
    // Defaults to ten so that a case runs short of heroes to bring just when it says so. With 3,
    // heroes 0, 1 and 2 are unlocked: 0 leads, 1 and 2 are in the run, and nobody is left.
    int unlocked = 10;     // heroes 0 … unlocked − 1 are unlocked
};

}  // namespace

TEST_F(PickupScene, TheWeightsOfHeroFoodAndTheTenCoinPieceFollowTheStateOfTheRun) {
    const WeightCase cases[] = {
        {"no run heroes yet", 3, {}, 10, false, 0, 350.f, 0.f},
        {"two run heroes on stage 3", 3, {1, 2}, 10, false, 1, 55.f, 20.f},
        {"stage 0 allows two run heroes", 0, {1, 2}, 10, false, 0, 0.f, 0.f},
        {"one run hero on stage 0", 0, {1}, 10, false, 0, 135.f, 0.f},
        {"the chain is full", 6, {1, 2, 3, 4}, 5, false, 0, 0.f, 0.f},
        {"a hero food lies about", 6, {}, 10, true, 1, 0.f, 20.f},
        // Room in the chain, but no hero left to bring: a draw of hero food would find none.
        {"every unlocked hero is in the run", 3, {1, 2}, 10, false, 0, 0.f, 0.f, 3},
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first, since the unlocks are static and a case with 3 heroes would otherwise
        // keep the ten of the case before.
        GameManager::unlockHero.fill(0);
        for (int i = 0; i < c.unlocked; ++i) GameManager::unlockHero[static_cast<size_t>(i)] = 1;
        GameManager::unlockCoinBig = c.unlockCoinBig;
        OpenQuiet(c.run, c.stage);
        // The chain limit counts the leader: four run heroes and the leader fill a limit of 5, so
        // hero food weighs 0 there.
        GameManager::maxHeroBattle = c.maxHeroBattle;
        drops()->isHaveHero = c.foodLying;
        auto w = drops()->ChancesNow();
        EXPECT_FLOAT_EQ(w[DropGamePlayController::kIndexHeroFood], c.heroFood);
        EXPECT_FLOAT_EQ(w[DropGamePlayController::kIndexCoin10], c.coin10);
        // Indices 0 to 8 add up to 332. With hero food at 350 and the ten-coin piece at 0 the
        // total is 682, the figure the draw test divides by.
        const float rest[] = {18, 18, 20, 12, 15, 9, 10, 180, 50};
        for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(w[static_cast<size_t>(i)], rest[i]) << "index " << i;
    }
}

TEST_F(PickupScene, SeededDrawsGiveHeroFoodHalfTheTimeAtFirstAndOneCoinOverHalfOnceTheChainIsFull) {
    // With all heroes unlocked, the empty run has candidates and hero food keeps its 350. Nine run
    // heroes plus the leader use up all ten, so hero food falls to 0 and the total to 332.
    GameManager::unlockHero.fill(1);
    struct DrawCase {
        const char* what;
        std::vector<int> run;
        int index;
        double expected;
    } cases[] = {
        {"no run heroes: hero food 350 of 682", {}, DropGamePlayController::kIndexHeroFood, 350.0 / 682.0},
        {"full chain: one coin 180 of 332", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 7, 180.0 / 332.0},
        {"full chain: never ten coins before the unlock", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 0.0},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenQuiet(c.run, 6);
        // Seeded again for each case, so a case's hits do not depend on how many draws came before
        // it.
        platform::Random::InitState(1234);
        constexpr int kDraws = 20000;
        int hits = 0;
        for (int i = 0; i < kDraws; ++i) {
            // A hero food lying about would take the weight to 0, so the flag is held down for
            // each draw. The draw picks an index and drops nothing.
            drops()->isHaveHero = false;
            hits += MathUtils::RandomCollectionIndexByChance(drops()->ChancesNow()) == c.index;
        }
        // For a share near one half, 20000 draws have a standard deviation of about 0.0035, so
        // 0.015 leaves room for more than four of them.
        EXPECT_NEAR(static_cast<double>(hits) / kDraws, c.expected, 0.015) << hits;
    }
}

TEST_F(PickupScene, AKillDropsExactlyOneItemWithTheDeathPuffCountsItAndAdvancesMission19) {
    OpenQuiet({}, 2);
    // Listening starts after the stage is open, so events sent while opening are not counted as
    // kills.
    EventLog log({"MissionSystem"});
    const int kills = 40;
    for (int i = 0; i < kills; ++i) {
        enemy_test::EnemyStats s;
        // Spreads the enemies over a grid of eight columns and five rows. Enemy 10, for example,
        // has column 2 and row 1, which puts it at x -2, y -1.5.
        auto* enemy = Make(0, {static_cast<float>(i % 8) - 4.f, static_cast<float>(i / 8) * 1.5f - 3.f}, s);
        enemy->Death();
    }
    Step();
    int items = 0;
    // Sums over every drop tag, so a kill that dropped nothing or two things would show in the
    // total whatever the kind of item.
    for (const auto& [tag, n] : Field()) items += n;
    EXPECT_EQ(items, kills);
    EXPECT_LE(CountTag("HeroFood"), 1) << "one hero food at a time";
    EXPECT_EQ(CountTag("Coin10"), 0) << "no ten-coin piece before the unlock";
    EXPECT_EQ(CountNamed("Effect_Death"), kills);
    EXPECT_EQ(hud()->countEnemiesDeath, kills);
    EXPECT_EQ(log.Count("MissionSystem"), kills);
    // Each event carries the mission number in data and the amount to add in data2, so one kill
    // counts as one step.
    for (const auto& e : log.entries) EXPECT_TRUE(e.data == 19 && e.data2 == 1);
}

TEST_F(PickupScene, HeroFoodBringsAnUnlockedHeroNotInTheRunAndTheFoodLyingAboutBlocksASecond) {
    GameManager::unlockHero.fill(0);
    // Of the four unlocked heroes, 0 leads and 3 is already in the run, which leaves 5 and 8 to be
    // drawn.
    for (int id : {0, 3, 5, 8}) GameManager::unlockHero[static_cast<size_t>(id)] = 1;
    OpenQuiet({3}, 4);
    EXPECT_EQ(drops()->listHeroBattleFake, (std::vector<int>{5, 8})) << "not the leader (0), not the run's 3";
    drops()->DropByIndex(DropGamePlayController::kIndexHeroFood, {2.f, 2.f, 0.f});
    // The flag is up as soon as the drop call returns, before a frame has passed, so a second kill
    // in the same frame already finds hero food blocked.
    EXPECT_TRUE(drops()->isHaveHero);
    Step();
    auto foods = GameObject::FindGameObjectsWithTag("HeroFood");
    ASSERT_EQ(foods.size(), 1u);
    auto* food = foods[0]->GetComponent<FoodDrop>();
    EXPECT_TRUE(food->isHeroFood);
    // Either candidate may be drawn, so the skeleton check below builds its expected name from the
    // id the food really holds.
    EXPECT_TRUE(food->idHeroDrop == 5 || food->idHeroDrop == 8) << food->idHeroDrop;
    auto* skeleton = food->graphicDrop[0]->GetComponent<platform::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skeletonData(), "SkeletonHero/" + std::to_string(food->idHeroDrop));
    EXPECT_EQ(skeleton->skin(), "set 0");
    EXPECT_FLOAT_EQ(drops()->ChancesNow()[DropGamePlayController::kIndexHeroFood], 0.f);
    // Left lying, it expires after 10 s and says so: hero food may drop again.
    StepSeconds(10.1f);
    EXPECT_EQ(CountTag("HeroFood"), 0);
    // The flag must fall when the food expires uneaten, or hero food would keep a weight of 0 for
    // the rest of the stage.
    EXPECT_FALSE(drops()->isHaveHero);
    EXPECT_GT(drops()->ChancesNow()[DropGamePlayController::kIndexHeroFood], 0.f);
}

TEST_F(PickupScene, ATailHeroThatDiesOrIsCutOffIsAHeroFoodCandidateAgainAndTheLeaderNever) {
    GameManager::unlockHero.fill(1);
    OpenQuiet({1, 2, 3}, 6);
    ASSERT_EQ(drops()->listHeroBattleFake, (std::vector<int>{4, 5, 6, 7, 8, 9}));
    // The run was opened as 1, 2, 3 behind the leader, so chain index and hero id agree here. They
    // stop agreeing after this death.
    hero(2).Death(false);  // hero 2 dies in a fight
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 3}));
    // Hero 2 comes back at the front, not at the end: the candidates are expected in ascending
    // order of id.
    EXPECT_EQ(drops()->listHeroBattleFake, (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));
    // The chain has closed up behind the dead hero, so index 2 now holds hero 3.
    swipe()->RemoveListTail(&part(2));  // hero 3 is cut off
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1}));
    EXPECT_EQ(drops()->listHeroBattleFake, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    Step();
    EXPECT_EQ(CountNamed("Effect_Death"), 2) << "both losses show the death puff";
    hero(0).Death(false);
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{})) << "the lost stage takes the tail";
    EXPECT_EQ(std::count(drops()->listHeroBattleFake.begin(), drops()->listHeroBattleFake.end(), 0), 0)
        << "the leader is never a candidate";
}

TEST_F(PickupScene, InTheFirstPlayTutorialTheRunsHeroesStayWhoeverDiesOrJoins) {
    GameManager::unlockHero.fill(1);
    OpenQuiet({1, 2}, 0);
    // Outside the tutorial, hero 2's death would take 2 off the run's list and the food event
    // would add 5. Both are tried here, and the list must keep its two heroes.
    GameManager::tutorial = GameManager::kTutorialNotPlayed;
    hero(2).Death(false);
    EventManager::TriggerEvent(Events::EatHeroFood, 5);
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2}));
}

TEST_F(PickupScene, TheLeaderGainsTwoExperiencePerKillAndAtMostOneLevelUntilLevel50) {
    struct ExpCase {
        int level, exp;
        int wantLevel, wantExp;
    } cases[] = {
        {1, 24, 2, 0},      // 26 ≥ 25
        {1, 20, 1, 22},
        {2, 60, 3, 0},      // the surplus is dropped
        {48, 100, 48, 102},  // past the table: experience, no level
        {50, 7, 50, 7},     // the top: nothing
    };
    OpenQuiet({}, 0);
    // CalculatedExp changes this same record, so each case writes its start through the pointer
    // and reads the result back through it.
    HeroInfo* leader = DataController::GetHeroByID(GameManager::idHeroLeader);
    ASSERT_NE(leader, nullptr);
    for (const ExpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", exp " << c.exp);
        leader->level = c.level;
        leader->exp = c.exp;
        // One call stands for one kill, worth 2 experience. From level 2 with 60 it makes 62,
        // which gives level 3 and leaves 0, not the remainder.
        drops()->CalculatedExp();
        EXPECT_EQ(leader->level, c.wantLevel);
        EXPECT_EQ(leader->exp, c.wantExp);
    }
}

TEST_F(PickupScene, UnderTheMagnetACoinFliesToTheLeaderFasterAsItClosesIn) {
    EXPECT_FLOAT_EQ(FoodDrop::MagnetSpeed(1.f), 14.f);
    OpenQuiet({}, 0);
    const Vector2 leader = at(0);
    FoodDrop* coin = Drop("ItemDrop/Coin", {leader.x + 1.f, leader.y});
    coin->GetComponent<platform::Collider2D>()->SetEnabled(false);  // measured, not picked up
    // Held by a Ref, which turns false once the coin is destroyed. The wait at the end depends on
    // that.
    platform::Ref<FoodDrop> far = Drop("ItemDrop/Coin", {leader.x + 12.f, leader.y});
    FoodDrop* power = Drop("ItemDrop/Freeze", {leader.x + 3.f, leader.y});
    Step();
    GameManager::isMagnet = true;
    float before = coin->transform().position().x;
    Step();
    // One step is a sixtieth of a second, so at 14 units per second the coin moves about 0.233
    // units.
    EXPECT_NEAR(before - coin->transform().position().x, 14.f / 60.f, 1e-3f) << "14 units/s at 1 unit";
    // At 12 units away the speed is 1 + 2 = 3, against 14 for the near coin.
    EXPECT_NEAR(far->speed, 12.f / 12.f + 2.f, 1e-3f) << "12 / distance + 2";
    EXPECT_FLOAT_EQ(power->transform().position().x, leader.x + 3.f) << "the magnet pulls coins only";
    // At a constant 3 units per second the 12 units would take four seconds, and the coin speeds
    // up on the way, so five seconds are enough.
    StepUntil([&] { return !far; }, 60 * 5);  // picked up on arrival
    // Just the far coin counts: the near one has its collider off and cannot be picked up.
    EXPECT_EQ(GameManager::coinStage, 1);
}

TEST_F(PickupScene, AnItemBlinksFromItsFifthSecondAndIsGoneAfterItsTenthUnlessDroppedAfterTheWin) {
    OpenQuiet({}, 0);
    FoodDrop* item = Drop("ItemDrop/Shield", {0.f, 3.f});
    auto* sprite = item->graphicDrop[0]->GetComponent<platform::SpriteRenderer>();
    auto* glow = item->graphicDrop[1]->GetComponent<platform::SpriteRenderer>();
    // The waits add up to 4.9, 5.1, 5.3 and 10.1 seconds. Each falls about 0.1 s to one side of a
    // change, so a frame of rounding does not matter.
    StepSeconds(4.9f);
    EXPECT_FALSE(item->hidden());
    EXPECT_GT(sprite->color.a, 0.9f);
    StepSeconds(0.2f);
    EXPECT_TRUE(item->hidden()) << "hidden for 0.2 s";
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
    EXPECT_FLOAT_EQ(glow->color.a, 0.f) << "the glow blinks with it";
    StepSeconds(0.2f);
    EXPECT_FALSE(item->hidden()) << "then shown for 0.2 s";
    EXPECT_GT(sprite->color.a, 0.9f);
    EXPECT_GT(glow->color.a, 0.5f);
    // The object is watched through a Ref because the raw item pointer must not be used once the
    // item is gone.
    platform::Ref<GameObject> object = &item->gameObject();
    StepSeconds(4.8f);
    EXPECT_FALSE(object) << "gone after 10 s";
    // Set before the coin is dropped, since this case is about items dropped after the win.
    // Fifteen seconds is well past the usual ten.
    GameManager::isWin = true;
    FoodDrop* late = Drop("ItemDrop/Coin", {0.f, 3.f});
    platform::Ref<GameObject> lateObject = &late->gameObject();
    StepSeconds(15.f);
    EXPECT_TRUE(lateObject) << "dropped after the win, it stays";
}
