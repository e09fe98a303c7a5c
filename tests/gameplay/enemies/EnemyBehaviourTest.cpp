// An enemy's health, death and entry: armour arithmetic, the death of chain members, the fade-in
// windows, the healer and the freeze.
#include "gameplay/enemies/EnemyScene.h"

#include "gameplay/common/BarHpController.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/enemies/WitchHealing.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SkeletonAnimation.h"

using namespace enemy_test;

TEST_F(EnemyScene, AHitCostsTheDamageLessTheArmourTruncatedAndAHitWeakerThanTheArmourHeals) {
    struct Case {
        float damage, armor, change;
    };
    // The armour comes off first and the difference is then cut towards zero: 7.9 - 0.5 = 7.4
    // costs 7, whereas cutting the damage first would leave 6.5. With 2 - 5 = -3 the hit adds 3,
    // taking the enemy from 50 to 53.
    const Case cases[] = {{10.f, 3.f, -7.f}, {2.9f, 0.f, -2.f}, {2.f, 5.f, 3.f}, {7.9f, 0.5f, -7.f}};
    OpenQuiet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        EnemiesController* e = Make(0, {0.f, 0.f}, {.health = 50.f, .armor = c.armor});
        e->get_hit(c.damage);
        EXPECT_FLOAT_EQ(e->currentHealth - 50.f, c.change) << "not floored, not capped at the maximum";
        EXPECT_TRUE(e->barHp->shown()) << "the bar shows after a hit";
        EXPECT_FALSE(e->isDeath);
    }
}

TEST_F(EnemyScene, TheBarHidesFiveSecondsAfterTheLatestHitAlsoWhileTheEnemyIsFrozen) {
    OpenQuiet();
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "walking");
        EnemiesController* e = Make(0, {0.f, 0.f}, {.health = 500.f});
        if (frozen) e->ShowEffectFreeze();
        e->get_hit(10.f);
        StepSeconds(3.f);
        e->get_hit(10.f);
        // This is 7.9 s after the first hit but only 4.9 s after the second, so a timer that was
        // not restarted by the second hit would have hidden the bar already. The next 0.2 s takes
        // it past five.
        StepSeconds(4.9f);
        EXPECT_TRUE(e->barHp->shown()) << "5 s after the latest hit, not the first";
        StepSeconds(0.2f);
        EXPECT_FALSE(e->barHp->shown());
        e->get_hit(10.f);
        EXPECT_TRUE(e->barHp->shown()) << "and shows again at the next hit";
    }
}

TEST_F(EnemyScene, KillingTheMiddleMemberTakesTheOnesBehindItLastFirstAndLeavesTheHeadAtItsOwnSpeed) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({0, 1, 3}, {0.f, 0.f});
    MovementEnemies* movement = chain[0]->movementEnemies.get();
    // The chain moves at the mean of its members' speeds, so the speed has to be worked out again
    // when members die; with the head alone left, the mean is the head's own speed.
    EXPECT_FLOAT_EQ(movement->speed, (chain[0]->speed + chain[1]->speed + chain[2]->speed) / 3.f);
    EnemyKills kills;
    // Deaths are compared by object address and in order, so the list is built before the hit,
    // while all the members are certainly alive.
    std::vector<const GameObject*> expected{&chain[2]->gameObject(), &chain[1]->gameObject()};
    chain[1]->get_hit(1000.f);
    EXPECT_EQ(kills.dead, expected) << "the third first, then the second";
    EXPECT_EQ(movement->Count(), 1);
    EXPECT_FLOAT_EQ(movement->speed, chain[0]->speed);
    ASSERT_EQ(GameManager::AllEnemies.size(), 1u);
    EXPECT_EQ(GameManager::AllEnemies[0].get(), &chain[0]->gameObject());
    chain[1]->get_hit(1000.f);  // a second lethal hit on the dead one (its memory lives this frame)
    EXPECT_EQ(kills.dead.size(), 2u) << "nothing more";
    // The dead members may be released once the frame moves on, so nothing may use chain[1] or
    // chain[2] after this step.
    Step();
}

TEST_F(EnemyScene, KillingTheHeadEndsTheWholeChainAndNoMemberIsLeftBehind) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({5, 6, 7}, {2.f, 0.f});
    EnemyKills kills;
    chain[0]->Death();
    EXPECT_EQ(kills.dead.size(), 3u);
    // Only the address is compared, and before the steps below let the engine remove the objects.
    EXPECT_EQ(kills.dead.back(), &chain[0]->gameObject()) << "the head last";
    EXPECT_TRUE(GameManager::AllEnemies.empty());
    // Removal is not immediate: the objects outlast the call that kills them, so the searches for
    // leftovers come after the engine has stepped.
    Step(2);
    EXPECT_EQ(harness->engine().FindObjectOfType<EnemiesController>(), nullptr) << "every member is gone";
    EXPECT_EQ(harness->engine().FindObjectOfType<MovementEnemies>(), nullptr);
}

TEST_F(EnemyScene, AnEnemyIsUntouchableForOneSecondAndHarmlessForThree) {
    OpenQuiet();
    EnemiesController* e = Make(0, {3.f, 3.f});
    int enemyMask = platform::LayerMask::GetMask({"Enemy"});
    // Stands in for a hero's search: a small circle at the enemy's position, limited to the Enemy
    // layer, so the leader or a wall cannot give a false find.
    auto found = [&] { return platform::Physics2D::OverlapCircle({3.f, 3.f}, 0.3f, enemyMask) != nullptr; };
    EXPECT_LE(e->graphic->skeleton->color.a, 0.25f) << "never drawn solid, not even in the frame it is made in";
    Step();
    EXPECT_FALSE(found()) << "no hero's search finds it while it appears";
    EXPECT_FALSE(e->KillsOnContact());
    float alpha = e->graphic->skeleton->color.a;
    EXPECT_LT(alpha, 0.4f);
    // Together with the single step before it, this passes the one-second mark but stays far short
    // of three, so the two windows are told apart: the enemy can be hit here yet does not kill on
    // contact.
    StepSeconds(1.05f);
    EXPECT_TRUE(found()) << "hittable after 1 s";
    EXPECT_FALSE(e->KillsOnContact());
    EXPECT_GT(e->graphic->skeleton->color.a, alpha) << "fading in";
    StepSeconds(2.f);
    EXPECT_TRUE(e->KillsOnContact()) << "harmful after 3 s";
    EXPECT_FLOAT_EQ(e->graphic->skeleton->color.a, 1.f);
}

TEST_F(EnemyScene, AHealerTakesAWoundedPatientItselfIncludedAndHealsItByItsDamageCutToAWholeNumber) {
    OpenQuiet();
    // The numbers are chosen so that the last heal overshoots: from 20 the health goes to 27, 34
    // and then 41, which the maximum of 40 cuts short.
    auto* healer = Make(6, {0.f, 0.f}, {.health = 40.f, .damage = 7.9f, .timeAtk = 2.f});
    healer->movementEnemies->isIdle = true;  // it stays where the test put it
    PastFadeIn();
    EXPECT_FALSE(healer->target) << "nobody wounded: no patient, no heal";
    healer->currentHealth = 20.f;
    Step();
    EXPECT_EQ(healer->target.get(), &healer->gameObject()) << "it may pick itself";
    // Choosing the patient and healing it take separate steps: the one before only set the target.
    Step();
    EXPECT_FLOAT_EQ(healer->currentHealth, 27.f) << "7.9 heals 7, at once (its timer started past its time)";
    EXPECT_NE(healer->transform().Find("Effect_HealEnemy"), nullptr) << "the heal shows on the patient";
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(healer->currentHealth, 27.f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(healer->currentHealth, 34.f) << "then every timeAtk seconds";
    // About 4.1 s have now passed since the first heal, enough for the third one at a timeAtk of 2
    // s.
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(healer->currentHealth, 40.f) << "up to the maximum";
    Step();
    EXPECT_FALSE(healer->target) << "a full patient is let go";
}

TEST_F(EnemyScene, AFrozenEnemyDoesNotAttackAndItsTimerStandsStill) {
    OpenQuiet();
    // The huge health keeps the warrior alive through more than eight seconds beside the heroes,
    // whatever they do to it.
    auto* warrior = Make(5, {0.f, 0.f}, {.health = 1e6f, .damage = 30.f, .timeAtk = 1.f});
    warrior->movementEnemies->isIdle = true;
    warrior->noAtkAfter = false;
    PastFadeIn();
    part(0).SetPosition({0.f, 1.5f});  // the (standing) leader in its reach, not touching it
    // The chain is frozen for 10 s, longer than the 8 s of the enemy's own frozen look, so the
    // checks after 8.1 s show that the look ends by its own time and not with the chain's.
    warrior->movementEnemies->Freeze(10.f);
    ASSERT_TRUE(warrior->isFreeze);
    EXPECT_NE(warrior->transform().Find("Effect_Freeze"), nullptr);
    // Both readings are taken after the freeze has begun, so any change in them would have
    // happened while frozen.
    float timer = warrior->crrTime;
    float health = hero(0).currentHealth;
    // Four times the warrior's timeAtk of 1 s: with a running timer it would have struck by now.
    StepSeconds(4.f);
    EXPECT_FLOAT_EQ(warrior->crrTime, timer);
    EXPECT_FLOAT_EQ(hero(0).currentHealth, health);
    StepSeconds(4.1f);
    EXPECT_FALSE(warrior->isFreeze) << "the look ends after 8 s, even if the chain is still frozen";
    EXPECT_EQ(warrior->transform().Find("Effect_Freeze"), nullptr);
    Step();
    EXPECT_LT(hero(0).currentHealth, health) << "and it strikes again";
}
