// Where the enemies meet the rest of the stage: a hero's strike, the HUD's pause, the web's
// slow against a lost stage, the list of live enemies across a scene change, and the state dump.
#include "gameplay/enemies/EnemyScene.h"

#include "core/StateDump.h"
#include "platform/storage/Json.h"

#include <cmath>

using namespace enemy_test;

// The enemy is put 1.5 below the leader, on the side it faces. Armour is subtracted once here,
// unlike an enemy's strike, where the hero's armour counts double.
TEST_F(EnemyScene, AHeroStrikesTheEnemyItFoundForItsDamageLessTheArmour) {
    OpenQuiet();
    HeroesController& leader = hero(0);  // Ahelaza: around it, only ahead (it faces down)
    EnemiesController* e = Make(0, {kParked.x, kParked.y - 1.5f}, {.health = 500.f, .armor = 3.f});
    e->movementEnemies->isIdle = true;
    StepSeconds(1.1f);  // hittable now
    // Read after the wait, because the hero may already have struck once the enemy became
    // hittable.
    float before = e->currentHealth;
    leader.crrTime = leader.timeAtk;
    Step();
    EXPECT_FLOAT_EQ(e->currentHealth, before - std::trunc(leader.damage - 3.f));
}

// Two separate heads are used, so a pause that reached only one chain would fail.
TEST_F(EnemyScene, ThePauseStopsEveryChainAndTheResumeWalksThemOn) {
    OpenQuiet();
    EnemiesController* a = Make(1, {0.f, 0.f});
    EnemiesController* b = Make(0, {3.f, 3.f});
    // Without a speed of its own an enemy would read 0 before the pause as well, and the checks
    // would prove nothing.
    a->movementEnemies->CalculatorSpeed();
    b->movementEnemies->CalculatorSpeed();
    Step();
    hud()->OnclickPause();
    // Checked with no frame in between: the pause takes effect within the click itself.
    EXPECT_EQ(a->movementEnemies->crrSpeed, 0.f);
    EXPECT_EQ(b->movementEnemies->crrSpeed, 0.f);
    hud()->OnclickPause();  // pressed again: resumes
    EXPECT_FLOAT_EQ(a->movementEnemies->crrSpeed, a->speed);
    EXPECT_FLOAT_EQ(b->movementEnemies->crrSpeed, b->speed);
}

TEST_F(EnemyScene, TheEndOfASlowDoesNotSetALostChainMovingAgain) {
    OpenQuiet({1});
    hud()->curSpeedHero = 4.f;
    GameManager::speed = 4.f;
    swipe()->SlowHeroes();
    EXPECT_FLOAT_EQ(GameManager::speed, 2.f);
    hud()->Lose();
    EXPECT_EQ(GameManager::speed, 0.f);
    // The slow lasts 2 s, so its end falls inside this wait, after the loss. Restoring the speed
    // to curSpeedHero at that moment would set the lost chain walking at 4.
    StepSeconds(2.2f);
    EXPECT_FALSE(swipe()->isSlow);
    EXPECT_EQ(GameManager::speed, 0.f) << "the stage is lost: the chain stays where it stopped";
}

TEST_F(EnemyScene, AMemberWhoseHeadIsGoneStillDiesAloneWhenKilled) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({0, 1, 1}, {0.f, 0.f});
    platform::Destroy(&chain[0]->gameObject());  // the head goes without dying (not by Death)
    Step();
    // Listening starts after the head is destroyed, so the single kill counted belongs to the
    // member.
    EnemyKills kills;
    chain[2]->get_hit(1000.f);
    EXPECT_EQ(kills.dead.size(), 1u);
    EXPECT_TRUE(chain[2]->isDeath);
    // Half a second lets the death run its course, so the dead member has left the list as the
    // head did before it.
    Step(30);
    EXPECT_FALSE(chain[1]->isDeath) << "the one ahead of it is untouched";
    ASSERT_EQ(GameManager::AllEnemies.size(), 1u);
}

// AllEnemies belongs to GameManager and not to the scene, so entries left behind by a scene change
// would still be there in the next stage.
TEST_F(EnemyScene, NoEnemyOfAStageSurvivesInTheListWhenTheSceneChanges) {
    OpenQuiet();
    MakeChain({0, 1, 2}, {0.f, 0.f});
    Make(8, {4.f, 4.f});
    ASSERT_EQ(GameManager::AllEnemies.size(), 4u);
    ASSERT_TRUE(harness->LoadScene("Loading"));
    EXPECT_TRUE(GameManager::AllEnemies.empty());
}

// No frame runs between the setup and the dump, so nobody has moved or faded in and each value can
// be compared exactly.
TEST_F(EnemyScene, TheStateDumpListsTheLiveEnemiesInOrderAndTheSpawnersCounters) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({5, 6, 7}, {1.f, 2.f}, {.health = 80.f, .armor = 4.f});
    Make(8, {-3.f, 0.f}, {.health = 30.f});
    chain[1]->get_hit(10.f);
    // Only the head is frozen, yet the member's entry must say frozen too, since the whole chain
    // shares the head's movement.
    chain[0]->movementEnemies->Freeze(2.f);
    // Enemies placed by hand do not pass through the spawner, so its counter is set here to give
    // the dump something to show.
    spawner()->countEnemies = 4;
    auto state = nlohmann::json::parse(DumpStateJson());
    const auto& live = state["Enemies"]["live"];
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[0]["kind"], 5);
    EXPECT_EQ(live[0]["head"], true);
    EXPECT_EQ(live[1]["kind"], 6);
    EXPECT_EQ(live[1]["head"], false);
    EXPECT_EQ(live[1]["headIndex"], 0);
    // The hit of 10 loses 4 to armour, so 80 − 6 leaves 74.
    EXPECT_EQ(live[1]["health"], 74.f);
    EXPECT_EQ(live[1]["healthMax"], 80.f);
    EXPECT_EQ(live[1]["armor"], 4.f);
    EXPECT_EQ(live[1]["frozen"], true);
    EXPECT_EQ(live[1]["fadedIn"], false);
    EXPECT_EQ(live[3]["kind"], 8);
    EXPECT_EQ(live[3]["position"][0], -3.f);
    const auto& s = state["Enemies"]["spawner"];
    EXPECT_EQ(s["stage"], 0);
    EXPECT_EQ(s["enemiesCreated"], 4);
    // The quotas are still whole because no turn has been taken: 6 singles and 3 chains of three
    // make the maximum of 15.
    EXPECT_EQ(s["singlesLeft"], 6);
    EXPECT_EQ(s["chainsLeft"], 3);
    EXPECT_EQ(s["maxEnemies"], 15);
}
