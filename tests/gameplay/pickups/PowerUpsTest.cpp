// The map power-ups: strengths and durations by the support items' levels, the bomb's four blasts,
// treasures sharing one grid, the renewable magnet and the magnet after the win.
#include "gameplay/pickups/PickupScene.h"

#include "gameplay/heroes/EffectHitTargetController.h"
#include "platform/util/Random.h"

using namespace pickup_test;

TEST_F(PickupScene, AtLevelOneEveryPowerUpHasItsBaseStrength) {
    // The levels go in before the scene opens, and the map's fields are read straight after it,
    // with no frame stepped between.
    GameManager::levelItemSupport.fill(1);
    OpenQuiet({1}, 0);
    EffectMap& map = *effects();
    EXPECT_FLOAT_EQ(map.durationFreeze, 8.f);
    EXPECT_FLOAT_EQ(map.durationMagnet, 8.f);
    EXPECT_FLOAT_EQ(map.durationAtkSpeed, 8.f);
    EXPECT_EQ(map.hpBuff, 45);
    EXPECT_EQ(map.maxGemInChest, 40);
    // The heal.
    for (int i = 0; i < 2; ++i) hero(i).currentHealth = 1.f;
    EventManager::TriggerEvent(Events::BuffHp);
    // 1 + hpBuff 45 = 46. The hero checked is not the leader, so a heal that reached the leader
    // alone would fail here.
    EXPECT_FLOAT_EQ(hero(1).currentHealth, 46.f);
    // The freeze: every chain stands for 8 s.
    auto chain = MakeChain({0, 0, 0}, {4.f, 4.f});
    auto* movement = chain[0]->GetComponent<MovementEnemies>();
    EventManager::TriggerEvent(Events::FreezeAllEnemies);
    EXPECT_FLOAT_EQ(movement->hsSpeed, 0.f);
    for (auto* member : chain) EXPECT_TRUE(member->isFreeze);
    // 7.9 s and then 0.2 s put one check on each side of the 8 s end, so the test doesn't hang on
    // the exact frame at which the freeze lifts.
    StepSeconds(7.9f);
    EXPECT_FLOAT_EQ(movement->hsSpeed, 0.f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(movement->hsSpeed, 1.f);
    // The attack speed: 8 s of half the attack time, with its countdown showing.
    const float normal = hero(1).timeAtk;
    EventManager::TriggerEvent(Events::BuffAtkSpeed);
    EXPECT_FLOAT_EQ(hero(1).timeAtk, normal / 2.f);
    EXPECT_TRUE(map.UIDurationAtkSpeed->activeSelf());
    // 4 of the 8 s is half the countdown, hence the 0.5; the tolerance of 0.01 stands for 0.08 s
    // of frame rounding. The 4.1 s further on bring the total to 8.1 s, just past the end.
    StepSeconds(4.f);
    EXPECT_NEAR(map.maskDurationAtkSpeed->fillAmount, 0.5f, 0.01f) << "the mask fills as the time runs out";
    StepSeconds(4.1f);
    EXPECT_FLOAT_EQ(hero(1).timeAtk, normal);
    EXPECT_FALSE(map.UIDurationAtkSpeed->activeSelf());
}

TEST_F(PickupScene, HigherSupportItemLevelsLengthenTheAttackSpeedAndTheMagnet) {
    GameManager::levelItemSupport.fill(1);
    // Each level above the first adds one second to the base 8: level 3 gives 8 + 2 = 10 s of
    // attack speed, level 5 gives 8 + 4 = 12 s of magnet.
    GameManager::levelItemSupport[SupportItemStats::kAtkSpeed] = 3;
    GameManager::levelItemSupport[SupportItemStats::kMagnet] = 5;
    OpenQuiet({}, 0);
    EXPECT_FLOAT_EQ(effects()->durationAtkSpeed, 10.f);
    EXPECT_FLOAT_EQ(effects()->durationMagnet, 12.f);
    EventManager::TriggerEvent(Events::Magnet);
    StepSeconds(11.9f);
    EXPECT_TRUE(GameManager::isMagnet);
    StepSeconds(0.2f);
    EXPECT_FALSE(GameManager::isMagnet);
}

TEST_F(PickupScene, TheBombSetsOffFourBlastsOfRadiusThreeAndDamage500AtTheCornersAroundTheLeader) {
    GameManager::levelItemSupport.fill(1);
    OpenQuiet({}, 0);
    const Vector2 leader = at(0);
    EventManager::TriggerEvent(Events::BombExplode, &hero(0).gameObject());
    std::vector<Vector2> corners;
    for (GameObject* o : harness->engine().AllObjects(false))
        if (auto* blast = o->GetComponent<EffectHitTargetController>(); blast && o->name == "Effect_Bomb") {
            EXPECT_FLOAT_EQ(blast->damage, 500.f);
            EXPECT_FLOAT_EQ(blast->radius, 3.f);
            EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.f);
            // Positions are kept relative to the leader, in the order the engine lists the blasts.
            // The comparison below goes index by index, so it relies on that order too.
            corners.push_back(Vector2(o->transform().position()) - leader);
        }
    // An assertion that stops the test, because the loop below indexes four corners and would read
    // past the end of a shorter list.
    ASSERT_EQ(corners.size(), 4u);
    const Vector2 want[] = {{2.5f, 2.75f}, {-2.5f, 2.75f}, {2.5f, -2.75f}, {-2.5f, -2.75f}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(corners[k].x, want[k].x, 1e-4f) << k;
        EXPECT_NEAR(corners[k].y, want[k].y, 1e-4f) << k;
    }
    // An enemy within one corner's reach takes its 500.
    Step(2);  // the first bomb is over
    // The enemy stands 2.9 above the upper right corner, inside the radius of 3, while the next
    // nearest blast is about 5.8 away. One hit leaves 2000 - 500 = 1500; a second would leave
    // 1000. It is made after the first bomb has ended, so only the second can hurt it.
    auto* enemy = Make(0, {leader.x + 2.5f, leader.y + 2.75f + 2.9f}, {.health = 2000.f});
    EventManager::TriggerEvent(Events::BombExplode, &hero(0).gameObject());
    Step(2);
    EXPECT_FLOAT_EQ(enemy->currentHealth, 1500.f);
}

TEST_F(PickupScene, SixTreasuresWithinEightSecondsPlaceFortyPiecesEachUntilTheGridRunsOut) {
    GameManager::levelItemSupport.fill(1);
    OpenQuiet({}, 0);
    EffectMap& map = *effects();
    // Filled by hand so that the whole grid can be checked before a drop takes positions from it.
    map.AddListPosTreasures();
    ASSERT_EQ(map.listPosTreasures.size(), 225u);
    EXPECT_NEAR(map.listPosTreasures.front().x, -7.08f, 1e-3f);
    EXPECT_NEAR(map.listPosTreasures.back().x, 9.86f, 1e-3f);
    for (const Vector3& p : map.listPosTreasures) EXPECT_GT(std::abs(p.y), 1.2f);
    std::vector<int> placed;
    auto coinsNow = [] { return CountTag("Coin") + CountTag("Coin5") + CountTag("Coin10"); };
    for (int t = 0; t < 6; ++t) {
        // Pieces of earlier drops still lie on the map, so each drop is measured as the difference
        // in the count.
        int before = coinsNow();
        EventManager::TriggerEvent(Events::TreasuresDrop);
        placed.push_back(coinsNow() - before);
        StepSeconds(1.f);
    }
    // The drops share one grid of 225 positions: five take 5 * 40 = 200, and the sixth gets the 25
    // that are left. They come one second apart, too close for the 8 s refill to step in.
    EXPECT_EQ(placed, (std::vector<int>{40, 40, 40, 40, 40, 25}));
    EXPECT_EQ(CountTag("Coin10"), 0) << "no ten-coin pieces before the unlock";
    StepSeconds(8.1f);
    EXPECT_FALSE(map.isTreasure) << "8 quiet seconds: the grid is full again";
    EventManager::TriggerEvent(Events::TreasuresDrop);
    // 185 left shows that this drop drew on a refilled grid, as the sixth one had emptied it.
    EXPECT_EQ(map.listPosTreasures.size(), 225u - 40u);
}

TEST_F(PickupScene, ATreasureIsFortyPiecesOfWhichFiveToSevenAreFivesAndWithTheUnlockThreeOrFourTens) {
    GameManager::levelItemSupport.fill(1);
    for (int unlock : {0, 1}) {
        SCOPED_TRACE(unlock ? "big coins unlocked" : "no big coins");
        // Set before the scene opens, and the scene is opened anew for each value.
        GameManager::unlockCoinBig = unlock;
        OpenQuiet({}, 0);
        for (int seed = 0; seed < 6; ++seed) {
            // Fixed seeds make the random mix repeatable, while six of them try the range with
            // more than one draw.
            platform::Random::InitState(static_cast<uint64_t>(seed));
            for (const char* tag : {"Coin", "Coin5", "Coin10"})
                for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) platform::Destroy(o);
            // The old pieces were destroyed just above with no frame stepped since, so the exact
            // 40 below also needs destroyed pieces to drop out of the count at once.
            effects()->TreasureWin();
            const int fives = CountTag("Coin5"), tens = CountTag("Coin10");
            EXPECT_EQ(CountTag("Coin") + fives + tens, 40);
            // The upper bound of the stats is exclusive: minGem5 5 and maxGem5 8 give 5 to 7, and
            // minGem10 3 and maxGem10 5 give 3 or 4.
            EXPECT_TRUE(fives >= 5 && fives <= 7) << fives;
            if (unlock) EXPECT_TRUE(tens >= 3 && tens <= 4) << tens;
            else EXPECT_EQ(tens, 0);
        }
    }
}

TEST_F(PickupScene, ASecondMagnetThreeSecondsIntoTheFirstLastsItsFullTimeFromThen) {
    GameManager::levelItemSupport.fill(1);
    OpenQuiet({}, 0);
    EffectMap& map = *effects();
    EventManager::TriggerEvent(Events::Magnet);
    EXPECT_TRUE(map.UIDurationMagnet->activeSelf());
    StepSeconds(3.f);
    EventManager::TriggerEvent(Events::Magnet);
    EXPECT_FLOAT_EQ(map.timeMagnet, 8.f) << "the countdown refills";
    // 3 + 7.9 = 10.9 s is well past the first magnet's own end at 8 s, so that end must not switch
    // off the second. The next 0.2 s pass the second's end, at 11 s.
    StepSeconds(7.9f);
    EXPECT_TRUE(GameManager::isMagnet) << "10.9 s after the first";
    EXPECT_TRUE(map.UIDurationMagnet->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(GameManager::isMagnet);
    EXPECT_FALSE(map.UIDurationMagnet->activeSelf());
}

TEST_F(PickupScene, AfterTheWinTheMagnetNeverEndsAndTheWinTreasuresCoinsFlyToTheLeader) {
    GameManager::levelItemSupport.fill(1);
    OpenQuiet({}, 0);
    EventManager::TriggerEvent(Events::Magnet);
    GameManager::isWin = true;  // what the HUD sets when the kill target is reached
    GameManager::isMagnet = true;
    effects()->TreasureWin();
    // Read before any frame runs, so that every piece collected from here on counts towards the
    // difference.
    const int before = GameManager::coinStage;
    // 9 s outlasts the magnet's 8 s, so its normal end has come by the check.
    StepSeconds(9.f);
    EXPECT_TRUE(GameManager::isMagnet) << "the magnet's end after the win leaves it on";
    StepUntil([] { return CountTag("Coin") + CountTag("Coin5") == 0; }, 60 * 20);
    // 60 is the least a treasure can hold without tens: 5 fives and 35 ones make 25 + 35, while 7
    // fives would make 68.
    EXPECT_GE(GameManager::coinStage - before, 60) << "every piece of the treasure reached the leader";
}
