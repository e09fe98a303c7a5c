/*
 * Checks which heroes a chain holds and in which places, from the opening of a stage until heroes
 * die out of it. Each case opens a stage through the fixture, mostly at speed 0 so that the chain
 * does not walk on by itself, and then looks at the fresh chain or causes one event: food, a death
 * or a bite. The indexes of hero(i), part(i) and at(i) are places in the chain and shift when it
 * shrinks, so whatever concerns a dying hero is read beforehand.
 */
#include "gameplay/StageScene.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

using namespace stage_test;
using platform::GameObject;

// The leader counts towards the maximum: one leader and a tail of two already make 3/3.
TEST_F(StageScene, AFullChainRefusesHeroFoodAndTheCounterStaysAtTheMaximum) {
    Open({.tail = {1, 2}, .maxHeroes = 3});
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(counterText(), "3/3");
    swipe()->SpawnHeroTail(4);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(counterText(), "3/3");
}

TEST_F(StageScene, TheChainIsTheLeaderThenTheRunsHeroesInOrderTheFirstOneAboveTheLeader) {
    Open({.tail = {4, 7, 9}, .leader = 2, .speed = 0.f});
    const int ids[] = {2, 4, 7, 9};
    // The loop runs to count(), so ids must hold one entry for each hero; the counter text at the
    // end pins that number to four.
    for (int i = 0; i < count(); ++i) {
        EXPECT_EQ(hero(i).id, ids[i]);
        EXPECT_EQ(hero(i).posList, i);
        EXPECT_EQ(hero(i).isHead, i == 0);
        EXPECT_GT(hero(i).healthMax, 0.f) << "stats from the tables";
    }
    EXPECT_EQ(at(1) - at(0), Vector2(0.f, 1.25f)) << "the leader starts moving down, so the first hero waits above";
    EXPECT_EQ(swipe()->posLeader.get(), &part(0).gameObject());
    EXPECT_EQ(counterText(), "4/10");
}

TEST_F(StageScene, ADeadTailHerosFollowersMoveUpOnePlaceWithTheWayPointsOfTheHeroAhead) {
    struct Case {
        int dying;
        const char* what;
    };
    const Case cases[] = {{2, "hero 2 of 5"}, {4, "the last hero"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({.tail = {1, 2, 3, 4}, .speed = 0.f});
        Step(10);
        platform::Input::QueueKeyPress(platform::KeyCode::RightArrow);  // every follower gets a turn point
        Step();
        // Snapshot of every place before the death. When the hero at place 2 of 5 dies, the one
        // from place 3 must stand at places[2] with points[2], and the one from place 4 at
        // places[3].
        std::vector<Vector2> places;
        std::vector<std::vector<Vector2>> points;
        for (int i = 0; i < count(); ++i) {
            places.push_back(at(i));
            points.push_back(part(i).listPointMove);
        }
        // Kept as a pointer, because after the death part(c.dying) is the hero that moved up.
        GameObject* dying = &part(c.dying).gameObject();
        hero(c.dying).Death(false);
        EXPECT_FALSE(dying->alive());
        ASSERT_EQ(count(), 4);
        EXPECT_EQ(counterText(), "4/10");
        for (int i = 1; i < count(); ++i) {
            SCOPED_TRACE("place " + std::to_string(i));
            EXPECT_EQ(hero(i).posList, i);
            EXPECT_EQ(at(i), places[i]) << "in the place of the hero that was there";
            EXPECT_EQ(part(i).listPointMove, points[i]) << "with its way-points";
            EXPECT_EQ(part(i).target.get(), &part(i - 1).gameObject());
        }
    }
}

TEST_F(StageScene, TheLeaderBitingItsTailCutsFromTheBittenHeroLastFirstButNotTheHeroRightBehind) {
    struct Case {
        int bitten;
        std::vector<int> killed;  // hero ids of the "HeroesKiller" events, in order
        int left;
    };
    // A bite at place 3 kills 5, 4 and 3 and leaves places 0 to 2; one at place 1 kills nobody.
    const Case cases[] = {{3, {5, 4, 3}, 3}, {1, {}, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bitten " + std::to_string(c.bitten));
        Open({.tail = {1, 2, 3, 4, 5}, .speed = 0.f});
        KillLog log;
        part(0).SetPosition(at(c.bitten));
        Step();
        EXPECT_EQ(log.ids, c.killed);
        EXPECT_EQ(count(), c.left);
        EXPECT_EQ(counterText(), std::to_string(c.left) + "/10");
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Hero").size(), static_cast<size_t>(c.left));
        EXPECT_FALSE(swipe()->isStop);
    }
}

TEST_F(StageScene, WhenTheLeaderDiesAShieldedTailHeroOnlyLosesItsShieldAndTheOthersDie) {
    Open({.tail = {1, 2, 3}, .speed = 0.f});
    hero(2).BuffShield(50.f);
    ASSERT_TRUE(hero(2)._shield);
    // The bubble and the leader are fetched first: the hero gives up its shield below, and both
    // objects are examined after the deaths.
    GameObject* bubble = hero(2)._shield.get();
    GameObject* leader = &part(0).gameObject();
    KillLog log;
    hero(0).get_hitEnemy(100000.f);
    EXPECT_EQ(log.ids, (std::vector<int>{0, 3, 1})) << "the leader, then the tail from its end";
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(hero(1).id, 2);
    EXPECT_EQ(hero(1).posList, 1);
    EXPECT_FALSE(hero(1).isShield);
    EXPECT_FALSE(hero(1).isDeath);
    EXPECT_FALSE(bubble->alive());
    EXPECT_FALSE(leader->activeSelf()) << "the leader is put away, not destroyed";
    EXPECT_TRUE(leader->alive());
    EXPECT_TRUE(swipe()->isStop);
    EXPECT_EQ(GameManager::speed, 0.f);
    // The counter reads 0 after the loss although the chain still holds two heroes.
    EXPECT_EQ(counterText(), "0/10");
    EXPECT_EQ(GameObject::Find("OnclickBack"), nullptr);
    StepUntil([] { return GameObject::Find("OnclickBack") != nullptr; }, 60);
    EXPECT_GE(harness->engine().FindObjectOfType<SwipeHeroes>()->Count(), 2) << "nothing else is taken";
}
