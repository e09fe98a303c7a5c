// Hero projectiles and blasts against stand-in enemies: blast damage, radius and sharing, shots
// that stop or fly through, lobs that burst on contact or at their point.
#include "gameplay/StageScene.h"
#include "gameplay/heroes/StandInEnemies.h"

#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/heroes/StrikeTemplates.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

using namespace stage_test;
using platform::GameObject;

namespace {

// Creates a blast and sets its damage and radius before it has struck. The strike comes when the
// object first becomes active in a later frame, so a caller may still change settings such as
// isShare on the returned blast, provided it does so before stepping.
EffectHitTargetController* Blast(const char* path, Vector2 at, float damage, float radius) {
    GameObject* o = platform::Resources::Instantiate(path, {at.x, at.y, 0.f});
    auto* blast = o->GetComponent<EffectHitTargetController>();
    blast->SetAttributeExplode(damage, radius);
    return blast;
}

}  // namespace

TEST_F(StageScene, ABlastStrikesWholeDamageStrictlyWithinItsRadiusAndASharedOneSplitsIt) {
    struct Case {
        const char* what;
        bool share;
        float damage;
        std::vector<Vector2> enemies;  // from the centre
        std::vector<float> each;       // the hit each takes (0: none)
    };
    const Case cases[] = {
        {"20.9 deals 20", false, 20.9f, {{1.f, 0.f}, {0.f, -2.f}}, {20.f, 20.f}},
        {"exactly at the radius: not hit", false, 10.f, {{3.f, 0.f}, {2.99f, 0.f}}, {0.f, 10.f}},
        {"shared 30 over three", true, 30.f, {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, 5.f}}, {10.f, 10.f, 10.f, 0.f}},
        {"shared 30 over one", true, 30.f, {{0.5f, 0.5f}}, {30.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({.tail = {}, .speed = 0.f});
        const Vector2 centre{-6.f, 6.f};
        std::vector<StandInEnemy*> enemies;
        for (Vector2 offset : c.enemies) enemies.push_back(MakeStandIn(centre + offset));
        // The radius is 3 in each case, so the enemy at 3.0 is missed while the one at 2.99 is
        // hit.
        auto* blast = Blast(StrikeTemplates::kBlastSemu, centre, c.damage, 3.f);
        blast->isShare = c.share;
        EXPECT_TRUE(enemies[0]->hits.empty()) << "it strikes when it first becomes active, not at once";
        // Two frames let the blast become active and strike; the sixty that follow are for its
        // look to finish.
        Step(2);
        for (size_t i = 0; i < enemies.size(); ++i)
            EXPECT_EQ(enemies[i]->hits, c.each[i] == 0.f ? std::vector<float>{} : std::vector<float>{c.each[i]}) << i;
        Step(60);
        EXPECT_EQ(GameObject::Find("Semu"), nullptr) << "the blast's look ends by itself";
    }
}

TEST_F(StageScene, ABlastWalkingTheListSkipsTheEntryThatMovesIntoThePlaceJustStruck) {
    Open({.tail = {}, .speed = 0.f});
    const Vector2 c{-6.f, 6.f};  // away from the leader
    // A Ref, because the object is destroyed during the test and a plain pointer could not be
    // checked afterwards. Health 5 less a hit of 10 kills it.
    platform::Ref<StandInEnemy> first = MakeStandIn(c, 5.f);  // dies at the hit and leaves the list
    StandInEnemy* second = MakeStandIn(c + Vector2{1.f, 0.f});
    StandInEnemy* third = MakeStandIn(c + Vector2{0.f, 1.f});
    // The blast strikes index 0, whose death removes it from the list: the second enemy slides to
    // index 0 and the third to index 1. The walk goes on at index 1, so it meets the third and
    // passes over the second, though both are 1 unit from the centre.
    Blast(StrikeTemplates::kBlastSemu, c, 10.f, 3.f);
    Step(2);
    EXPECT_FALSE(first) << "killed and gone";
    EXPECT_TRUE(second->hits.empty()) << "it moved into index 0, already examined";
    EXPECT_EQ(third->hits, std::vector<float>{10.f});
}

TEST_F(StageScene, AShotStopsAtItsFirstEnemyUnlessItFliesThroughThemAll) {
    for (const char* path : {StrikeTemplates::kArrow, StrikeTemplates::kArrowSkill}) {
        SCOPED_TRACE(path);
        Open({.tail = {}, .speed = 0.f});
        // The row lies along the shot's path, 4, 7 and 10 units from its start. At 18 units per
        // second the last is reached in under 0.6 s, so the one second stepped below is enough for
        // a shot that flies through.
        std::vector<StandInEnemy*> row = {MakeStandIn({-4.f, 8.f}), MakeStandIn({-1.f, 8.f}), MakeStandIn({2.f, 8.f})};
        GameObject* shot = platform::Resources::Instantiate(path, {-8.f, 8.f, 0.f});
        shot->GetComponent<BulletController>()->damageBl = 7.f;
        shot->GetComponent<platform::Rigidbody2D>()->AddForce({900.f, 0.f});  // 18 units per second
        StepSeconds(1.f);
        EXPECT_EQ(row[0]->hits, std::vector<float>{7.f});
        // The plain arrow leaves the second and third untouched, while the skill arrow strikes
        // each of them exactly once.
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(row[i]->hits.size(), path == std::string(StrikeTemplates::kArrowSkill) ? 1u : 0u) << i;
        StepSeconds(0.5f);
        EXPECT_EQ(GameObject::Find(path == std::string(StrikeTemplates::kArrow) ? "Arrow" : "ArrowSkill"), nullptr)
            << "gone by the end of its life";
    }
}

TEST_F(StageScene, ALobBurstsOnTheFirstEnemyItTouchesBeforeItsPointOrAtItsPoint) {
    for (bool inTheWay : {true, false}) {
        SCOPED_TRACE(inTheWay ? "an enemy in the way" : "a clear flight");
        Open({.tail = {}, .speed = 0.f});
        StandInEnemy* way = inTheWay ? MakeStandIn({-4.f, 8.f}) : nullptr;
        // 0.6 above the lob's point: near enough for the burst there, but about 6 units from a
        // burst at the enemy in the way.
        StandInEnemy* atPoint = MakeStandIn({2.f, 8.6f});
        GameObject* orb = platform::Resources::Instantiate(StrikeTemplates::kOrb, {-8.f, 8.f, 0.f});
        auto* bullet = orb->GetComponent<BulletController>();
        bullet->damageBl = 9.f;
        // The flight is 10 units long. At the pace of 6 units in 0.75 s it takes about 1.25 s, so
        // the first check falls in mid-flight and the second, at 1.75 s, after the arrival.
        bullet->MoveTweenSemu({2.f, 8.f, 0.f}, 3.f);
        StepSeconds(0.75f);  // 6 units: past the enemy in the way, short of the point
        if (way) {
            EXPECT_EQ(way->hits, std::vector<float>{9.f});
            EXPECT_TRUE(atPoint->hits.empty()) << "the burst was 6 short of it";
        } else {
            EXPECT_TRUE(atPoint->hits.empty()) << "still in flight";
        }
        StepSeconds(1.f);
        // By now a lob that had kept flying after its early burst would have reached its point, so
        // zero hits here show that the contact ended the flight.
        EXPECT_EQ(atPoint->hits.size(), inTheWay ? 0u : 1u);
        if (way) EXPECT_EQ(way->hits.size(), 1u) << "a burst lob does not burst again";
    }
}
