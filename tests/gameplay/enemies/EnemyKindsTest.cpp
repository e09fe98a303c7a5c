// What each kind does when its attack comes: who it can target, where its strike points, what its
// projectile does on the chain, and how long a projectile that meets nobody lives.
#include "gameplay/enemies/EnemyScene.h"

#include "gameplay/enemies/BulletEnemiesController.h"
#include "gameplay/enemies/EnemyBurst.h"
#include "gameplay/enemies/WitchHealing.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

using namespace enemy_test;

namespace {

// Both the name and a BulletEnemiesController are required, so another object that merely shares
// the name is not counted. Callers compare two counts, because shots fired earlier may still be in
// the scene.
int Count(const platform::Engine& engine, const char* name) {
    int n = 0;
    for (GameObject* o : engine.AllObjects(false))
        if (o->GetComponent<BulletEnemiesController>() && o->name == name) ++n;
    return n;
}

}  // namespace

// Every case opens its own stage, so no shot or cooldown carries over. The enemy faces down in all
// six; only the hero's place changes, which separates a kind that needs its target ahead from one
// that fires to any side.
TEST_F(EnemyScene, AnArcherShootsOnlyAlongItsFacingWhileATreeShootsAnyWay) {
    struct Case {
        int id;
        const char* shot;
        Vector2 hero;  // relative to the enemy, which faces down
        bool fires;
    };
    const Case cases[] = {
        {8, "ArrowEnemy", {0.f, -5.f}, true},   // on its forward cast
        {8, "ArrowEnemy", {4.f, 0.f}, false},   // beside it
        {8, "ArrowEnemy", {0.f, 4.f}, false},   // behind it
        {2, "Seed", {0.f, -3.f}, true},
        {2, "Seed", {3.f, 0.f}, true},
        {2, "Seed", {0.f, 3.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.hero.x << "," << c.hero.y);
        OpenQuiet();
        // The huge health keeps the enemy alive even if the hero put next to it strikes during the
        // fade-in.
        EnemiesController* e = Make(c.id, {0.f, 0.f}, {.health = 1e6f});
        e->movementEnemies->isIdle = true;
        part(0).SetPosition(c.hero);
        PastFadeIn();
        // The pending direction change is cancelled before the facing is set; if it ran in
        // between, the enemy could look away from the side the case relies on.
        e->movementEnemies->CancelInvoke(MovementEnemies::kRandomDirection);
        e->movePart->SetDirectionEnemies(Vector2::down());
        // Counted after the fade-in and just before the attack, so only a shot made by the next
        // frame raises the number.
        int shots = Count(harness->engine(), c.shot);
        // A full attack timer makes the attack due in the very next frame, instead of up to a
        // second later.
        e->crrTime = e->timeAtk;
        Step();
        EXPECT_EQ(Count(harness->engine(), c.shot) > shots, c.fires);
    }
}

TEST_F(EnemyScene, AWarriorsSlashTurnsToTheHeroLessNinetyAndALancersThrustAlongItsFacing) {
    struct Case {
        int id;
        Vector2 facing;
        Vector2 hero;
        float rotation;
        const char* strike;
    };
    const Case cases[] = {
        {5, Vector2::down(), {0.f, -1.3f}, -180.f, "Effect_StrikeSkeleton"},  // bearing −90, less 90
        {5, Vector2::right(), {1.3f, 0.f}, -90.f, "Effect_StrikeSkeleton"},
        {7, Vector2::right(), {2.f, 0.2f}, 0.f, "Effect_StrikeLance"},
        {7, Vector2::up(), {0.2f, 2.f}, 90.f, "Effect_StrikeLance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.rotation);
        OpenQuiet();
        EnemiesController* e = Make(c.id, {0.f, 0.f}, {.health = 1e6f, .damage = 20.f});
        e->movementEnemies->isIdle = true;
        part(0).SetPosition(c.hero);
        PastFadeIn();
        e->movementEnemies->CancelInvoke(MovementEnemies::kRandomDirection);
        e->movePart->SetDirectionEnemies(c.facing);
        // Read only now, since the enemy may already have hit the hero during the fade-in; the
        // check below allows for exactly one strike.
        float health = hero(0).currentHealth;
        e->crrTime = e->timeAtk;
        Step();
        // The strike is looked up among the enemy's children, so the rotation and position checked
        // below are relative to the enemy.
        platform::Transform* strike = e->transform().Find(c.strike);
        ASSERT_NE(strike, nullptr);
        EXPECT_FLOAT_EQ(strike->localRotation(), c.rotation);
        EXPECT_EQ(Vector2(strike->localPosition()), Vector2(0.f, 0.f));
        // The hero's armour counts twice against an enemy's strike, and the result is cut to a
        // whole number: with an armour of 1.5, 20 − 3 takes 17 health.
        EXPECT_FLOAT_EQ(hero(0).currentHealth, health - std::trunc(20.f - 2.f * hero(0).crrArmor)) << "struck at once";
        // Half a second is less than the one-second attack interval, so a second strike cannot be
        // mistaken for the first one lingering.
        StepSeconds(0.5f);
        EXPECT_EQ(e->transform().Find(c.strike), nullptr) << "the strike removes itself";
    }
}

TEST_F(EnemyScene, AProjectileThatMeetsNoHeroIsGoneAfterPointEightSeconds) {
    OpenQuiet();
    EnemiesController* tree = Make(2, {0.f, 0.f});
    GameObject* seed = platform::Resources::Instantiate("EnemiesBullet/Seed", platform::Vector3{0.f, 0.f, 0.f});
    // Fired to the right, away from the leader parked at (−9, −9). In 0.8 s it covers about 6.4
    // units, which keeps it short of the wall at x = 11, so only its lifetime can end it.
    seed->GetComponent<platform::Rigidbody2D>()->AddForce({400.f, 0.f});
    // The Ref notices the destruction, while the raw pointer does not; seed must not be read after
    // the second wait.
    platform::Ref<GameObject> alive = seed;
    StepSeconds(0.75f);
    EXPECT_TRUE(alive);
    EXPECT_GT(seed->transform().position().x, 4.f) << "flying at 8 units a second";
    StepSeconds(0.1f);
    EXPECT_FALSE(alive);
    (void)tree;
}

// The shot falls through a column of two heroes and meets the tail hero first. What happens to the
// leader behind it shows whether the shot was used up by its first hit.
TEST_F(EnemyScene, OnTheChainASeedHurtsAnArrowFliesOnAWebSlowsAndABoltBursts) {
    struct Case {
        const char* shot;
        bool hurts;
        bool goesOn;
        bool slows;
    };
    const Case cases[] = {
        {"EnemiesBullet/Seed", true, false, false},
        {"EnemiesBullet/ArrowEnemy", true, true, false},
        {"EnemiesBullet/WebBall", false, false, true},
        {"EnemiesBullet/SkullBolt", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        OpenQuiet({1});
        hud()->curSpeedHero = 4.f;  // the speed a slow halves; the chain itself stands
        ParkChain({-9.f, 0.f});     // the leader at y = 0, its tail hero 1.25 above
        float leader = hero(0).currentHealth, tail = hero(1).currentHealth;
        GameObject* shot = platform::Resources::Instantiate(c.shot, platform::Vector3{-9.f, 6.f, 0.f});
        // No enemy fired this shot, so its damage has to be given by hand.
        shot->GetComponent<BulletEnemiesController>()->damageBl = 30.f;
        shot->GetComponent<platform::Rigidbody2D>()->AddForce({0.f, -900.f});  // straight down the column
        platform::Ref<GameObject> flying = shot;
        // A force of 900 gives about 18 units a second, so in 0.45 s the shot drops some 8 units,
        // from y = 6 to about −2, past both heroes. That is still under the 0.8 s lifetime, so a
        // shot that is gone by now was ended by a hit.
        StepSeconds(0.45f);
        EXPECT_EQ(flying.alive(), c.goesOn);
        EXPECT_EQ(hero(1).currentHealth < tail, c.hurts) << "the first hero on its way";
        EXPECT_EQ(hero(0).currentHealth < leader, c.goesOn) << "the next one only for a shot that flies on";
        EXPECT_EQ(swipe()->isSlow, c.slows);
        if (c.slows) {
            EXPECT_FLOAT_EQ(GameManager::speed, 2.f) << "half speed";
            GameObject* web = platform::Resources::Instantiate(c.shot, platform::Vector3{-9.f, 6.f, 0.f});
            web->GetComponent<platform::Rigidbody2D>()->AddForce({0.f, -900.f});
            // The first web lands after about 0.26 s, so its slow ends near 2.26 s. This wait
            // reaches 2.15 s and the next one 2.35 s. The second web lands near 0.71 s and would
            // hold the slow until about 2.7 s if it restarted the time.
            StepSeconds(1.7f);
            EXPECT_TRUE(swipe()->isSlow) << "a second web does not extend the slow";
            EXPECT_FLOAT_EQ(GameManager::speed, 2.f);
            StepSeconds(0.2f);
            EXPECT_FALSE(swipe()->isSlow) << "2 s after the first web";
            EXPECT_FLOAT_EQ(GameManager::speed, 4.f);
        }
    }
}

TEST_F(EnemyScene, AnExplodingBoltThatMeetsNobodyBurstsWhereItsFlightEnds) {
    OpenQuiet();
    GameObject* bolt = platform::Resources::Instantiate("EnemiesBullet/SkullBolt", platform::Vector3{0.f, 0.f, 0.f});
    bolt->GetComponent<platform::Rigidbody2D>()->AddForce({400.f, 0.f});
    platform::Ref<GameObject> flying = bolt;
    // The bolt outlives the 0.8 s of a plain seed: it must still fly at 0.9 s and be gone by 1.1
    // s.
    StepSeconds(0.9f);
    EXPECT_TRUE(flying);
    StepSeconds(0.2f);
    EXPECT_FALSE(flying) << "it never flies on for ever";
    EXPECT_NE(harness->engine().FindObjectOfType<EnemyBurst>(), nullptr) << "it burst";
}

TEST_F(EnemyScene, AnEnemyGoneWhileItsShotsAndItsPatientAreStillAroundLeavesNothingDangling) {
    OpenQuiet();
    auto* healer = Make(6, {0.f, 0.f}, {.damage = 5.f});
    auto* patient = Make(0, {1.f, 0.f}, {.health = 100.f});
    auto* tree = Make(2, {3.f, 3.f});
    healer->movementEnemies->isIdle = true;
    patient->movementEnemies->isIdle = true;
    PastFadeIn();
    // Hurt only after the fade-in, so that the healer has a reason to pick this patient in the
    // frame that follows.
    patient->currentHealth = 10.f;
    Step();
    // Without a target at this point, the later check that the target is gone would pass without
    // testing anything.
    ASSERT_EQ(healer->target.get(), &patient->gameObject());
    GameObject* shot = platform::Resources::Instantiate("EnemiesBullet/Seed", platform::Vector3{3.f, 3.f, 0.f});
    shot->GetComponent<platform::Rigidbody2D>()->AddForce({-400.f, -400.f});
    // Destroyed directly instead of killed, so the healer's reference and the enemy list have to
    // cope without a death.
    platform::Destroy(&patient->gameObject());
    platform::Destroy(&tree->gameObject());
    // Longer than a seed's 0.8 s, so the shot also ends its flight after the tree is gone.
    StepSeconds(1.f);
    EXPECT_FALSE(healer->target) << "the patient's Ref reads gone";
    ASSERT_EQ(GameManager::AllEnemies.size(), 1u) << "the destroyed ones left the list";
    EXPECT_EQ(GameManager::AllEnemies[0].get(), &healer->gameObject());
}
