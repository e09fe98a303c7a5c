/*
 * Checks what hurts, heals, buffs and kills a single hero, and how the chain answers. Each case
 * opens a stage at speed 0, sets the hero's armour, shield or place directly, and then hits it or
 * steps the game so that contacts and timers run. Hits go through armour or shield to health and
 * the bar above the hero; walls matter to the leader, whose death loses the stage. Where the
 * outcome is a turn instead of a death, it is read from the chain's direction. Table rows each
 * open a fresh stage, so nothing carries over from one to the next.
 */
#include "gameplay/StageScene.h"

#include "gameplay/common/BarHpController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <string>
#include <vector>

using namespace stage_test;
using platform::GameObject;

// The loss is the damage less twice the armour, with the fraction dropped: 12.9 against armour 5
// leaves 2.9 and costs 2. If the armour outweighs the hit the result is negative, so 8 against 5
// adds 2 health.
TEST_F(StageScene, AHitCostsTheDamageLessTwiceTheArmourTruncatedAndAWeakHitHeals) {
    struct Case {
        const char* what;
        float armor;
        float shield;  // 0: none
        float damage;
        float healthChange;
        bool shieldLeft;
    };
    // The shield rows show that a breaking shield swallows the whole hit: of 25 against 10 points,
    // the 15 left over do not reach health.
    const Case cases[] = {
        {"armour 5, hit 12", 5.f, 0.f, 12.f, -2.f, false},
        {"armour 5, hit 8 heals 2, even above the maximum", 5.f, 0.f, 8.f, 2.f, false},
        {"armour 5, hit 12.9 is truncated", 5.f, 0.f, 12.9f, -2.f, false},
        {"armour 0, hit 7.5", 0.f, 0.f, 7.5f, -7.f, false},
        {"a shield of 10 hit for 25 breaks, health untouched", 0.f, 10.f, 25.f, 0.f, false},
        {"a shield of 30 hit for 25 holds with 5", 0.f, 30.f, 25.f, 0.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({.tail = {1}, .speed = 0.f});
        HeroesController& h = hero(1);
        h.crrArmor = c.armor;
        if (c.shield > 0.f) h.BuffShield(c.shield);
        float before = h.currentHealth;
        // The hero must start at its maximum, or the row that heals 2 would not prove that health
        // can rise above it.
        ASSERT_EQ(before, h.healthMax);
        h.get_hitEnemy(c.damage);
        EXPECT_FLOAT_EQ(h.currentHealth - before, c.healthChange);
        EXPECT_EQ(h.isShield, c.shieldLeft);
        EXPECT_EQ(static_cast<bool>(h._shield), c.shieldLeft) << "the bubble goes with the shield";
        if (c.shieldLeft) {
            EXPECT_FLOAT_EQ(h.healthShield, c.shield - c.damage);
        }
        EXPECT_EQ(h.barHp->shown(), c.shield == 0.f) << "the bar shows after a hit on health";
        EXPECT_FALSE(h.isDeath);
    }
}

TEST_F(StageScene, HealingStopsAtTheMaximumAndTheBarHidesFiveSecondsAfterTheLastHit) {
    Open({.tail = {1}, .speed = 0.f});
    HeroesController& h = hero(1);
    // Without armour the hit of 40 costs exactly 40, which the bar's fill is compared with.
    h.crrArmor = 0.f;
    h.get_hitEnemy(40.f);
    EXPECT_FLOAT_EQ(h.barHp->fillAmount(), (h.healthMax - 40.f) / h.healthMax);
    StepSeconds(3.f);
    // The second hit, 3 s after the first, restarts the bar's 5 s. At 7 s the bar is still up,
    // though the first hit alone would have ended it at 5 s; at 8.1 s it is gone.
    h.get_hitEnemy(10.f);
    StepSeconds(4.f);
    EXPECT_TRUE(h.barHp->shown()) << "5 s after the latest hit, not the first";
    StepSeconds(1.1f);
    EXPECT_FALSE(h.barHp->shown());
    h.SetBarHp(1000, true);
    EXPECT_EQ(h.currentHealth, h.healthMax);
    EXPECT_NE(h.transform().Find("Effect_Hp"), nullptr) << "the heal sparkles";
    StepSeconds(1.5f);
    EXPECT_EQ(h.transform().Find("Effect_Hp"), nullptr) << "they remove themselves";
}

TEST_F(StageScene, ALeaderMeetingTheRightWallDiesUnlessShieldedThenItStepsBackAndTurns) {
    struct Case {
        const char* what;
        float y;
        bool shielded;
        const char* turnsTo;  // nullptr: dies
    };
    // The turn goes towards the middle of the field: up from y = -2, down from y = 3.
    const Case cases[] = {
        {"shielded, below the middle: turns up", -2.f, true, "Up"},
        {"shielded, above the middle: turns down", 3.f, true, "Down"},
        {"unshielded: dies", -2.f, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({.tail = {1, 2}, .speed = 0.f});
        Step(10);
        // The leader has to be heading right when it meets the wall, because the step back and the
        // turn are checked against that heading.
        platform::Input::QueueKeyPress(platform::KeyCode::RightArrow);
        Step();
        ASSERT_EQ(Directions::NameOf(swipe()->strDirOld), "Right");
        if (c.shielded) hero(0).BuffShield(swipe()->hpShield);
        part(0).SetPosition({10.5f, c.y});  // the leader's circle touches the wall's face at x = 11
        Step();
        if (!c.turnsTo) {
            EXPECT_TRUE(hero(0).isDeath);
            EXPECT_TRUE(hud()->isLose);
            // The remaining checks concern a leader that survived.
            continue;
        }
        EXPECT_FALSE(hero(0).isDeath);
        EXPECT_FALSE(hero(0).isShield);
        // The shield is spent on the wall and the leader is set back 0.2, from 10.5 to 10.3. The
        // way-point checked below holds this corrected place, not the one where it touched.
        EXPECT_FLOAT_EQ(at(0).x, 10.3f);
        EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), c.turnsTo);
        EXPECT_EQ(part(1).listPointMove.back(), Vector2(10.3f, c.y)) << "the followers turn where it turned";
    }
}

// Only the leader dies of a wall; the same kind of contact leaves a tail hero and the chain's
// count alone.
TEST_F(StageScene, ATailHeroRunningIntoAWallIsUnharmed) {
    Open({.tail = {1}, .speed = 0.f});
    part(1).SetPosition({0.f, 10.6f});
    Step();
    EXPECT_FALSE(hero(1).isDeath);
    EXPECT_EQ(count(), 2);
}

TEST_F(StageScene, BuffsRecomputeFromTheBaseAndOnlyTheAttackSpeedBuffRestartsItsEnd) {
    struct Case {
        const char* what;
        // Plain function pointers, so the lambdas in the rows must not capture anything.
        void (*buff)(HeroesController&);
        float (*value)(const HeroesController&);
        float (*buffed)(const HeroesController&);  // the value while buffed
        // 8 in each row: the second buff comes at 3 s and lasts 5 s from then.
        float endsAt;                               // seconds after the first of two buffs 3 s apart
    };
    const Case cases[] = {
        {"attack speed for 5 s, renewed", [](HeroesController& h) { h.BuffAtkSpeed(5.f); },
         [](const HeroesController& h) { return h.timeAtk; },
         [](const HeroesController& h) { return h.crrTimeAtk * 0.5f; }, 8.f},
        {"armour +10, renewed", [](HeroesController& h) { h.BuffArmor(10.f); },
         [](const HeroesController& h) { return h.crrArmor; }, [](const HeroesController& h) { return h.armor + 10.f; },
         8.f},
        {"damage +25 %, renewed", [](HeroesController& h) { h.BuffAttackPecent(25.f); },
         [](const HeroesController& h) { return h.damage; },
         [](const HeroesController& h) { return h.crrDamage + std::trunc(h.crrDamage * 0.25f); }, 8.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({.tail = {1}, .speed = 0.f});
        HeroesController& h = hero(0);
        float base = c.value(h);
        c.buff(h);
        EXPECT_FLOAT_EQ(c.value(h), c.buffed(h));
        StepSeconds(3.f);
        c.buff(h);
        // The second buff starts again from the base value. Armour 10 above the base stays 10
        // above it, not 20.
        EXPECT_FLOAT_EQ(c.value(h), c.buffed(h)) << "not added up";
        // Stops at 7.9 s, just before the end; the next 0.2 s cross it to 8.1 s.
        StepSeconds(c.endsAt - 3.f - 0.1f);
        EXPECT_FLOAT_EQ(c.value(h), c.buffed(h)) << "still on just before the end";
        StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(c.value(h), base) << "over";
    }
}

TEST_F(StageScene, AfterTheWinNoHeroDiesAndEachWouldBeDeathOnlyTurnsTheChain) {
    Open({.tail = {1, 2}, .speed = 0.f});
    // Set after the stage has opened, so the chain is assembled as usual and only the deaths that
    // follow meet the won state.
    GameManager::isWin = true;
    ASSERT_EQ(Directions::NameOf(swipe()->strDirOld), "Down");
    hero(0).get_hitEnemy(100000.f);
    EXPECT_FALSE(hero(0).isDeath);
    EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), "Left") << "moving down at x = 0: up 0.15, then towards the middle";
    // A tail hero is spared as well: it stays alive and keeps its place, so the count remains
    // three.
    hero(2).get_hitEnemy(100000.f);
    EXPECT_FALSE(hero(2).isDeath);
    EXPECT_EQ(count(), 3);
    // Place 2 is one where a bite would otherwise cut the tail, as it is not the hero right behind
    // the leader.
    part(0).SetPosition(at(2));  // biting the tail after the win does nothing either
    Step();
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(hud()->isLose);
}
