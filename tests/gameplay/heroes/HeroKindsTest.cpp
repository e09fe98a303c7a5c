// Each hero kind's attack and skill against stand-in enemies in the real stage: who is struck,
// for how much, and where.
#include "gameplay/StageScene.h"
#include "gameplay/heroes/StandInEnemies.h"

#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/HeroSemu.h"
#include "gameplay/heroes/HeroTaz.h"
#include "platform/scene/GameObject.h"

using namespace stage_test;

namespace {

// An attack period in seconds that crrTime, set back to 0, cannot reach in the few seconds a test
// runs.
constexpr float kHoldFire = 1e6f;

void Place(HeroesController& h, Vector2 at) { h.transform().SetPosition({at.x, at.y, 0.f}); }

// The hero fires only when the test calls its attack or skill.
void HoldFire(HeroesController& h) {
    // Both fields matter: the long period puts the next attack out of reach, and zeroing crrTime
    // discards the time already counted towards it. A test that wants one automatic attack sets
    // crrTime equal to timeAtk afterwards.
    h.timeAtk = kHoldFire;
    h.crrTime = 0.f;
}

}  // namespace

TEST_F(StageScene, AhelazasSlashSplitsHerDamageEquallyAmongTheEnemiesAhead) {
    Open({.tail = {}, .leader = 0, .speed = 0.f});
    HeroesController& h = hero(0);
    Place(h, {0.f, 0.f});
    h.damage = 30.f;
    HoldFire(h);
    // All three lie below her, on the side the leader faces at the start, and within 1.3 units.
    // The fourth stands 1.5 above, so its side decides whether it is hit.
    std::vector<StandInEnemy*> ahead = {MakeStandIn({-0.8f, -1.f}), MakeStandIn({0.f, -1.2f}), MakeStandIn({0.8f, -1.f})};
    StandInEnemy* behind = MakeStandIn({0.f, 1.5f});
    Step();
    h.crrTime = h.timeAtk = 1.f;  // ready: the next frame's search attacks
    Step();
    // 30 split over the three ahead is 10 each. Had the one behind been counted in the split, each
    // hit would be 7.5.
    for (StandInEnemy* e : ahead) EXPECT_EQ(e->hits, std::vector<float>{10.f});
    EXPECT_TRUE(behind->hits.empty()) << "facing down, the enemy above is behind her";
    EXPECT_NE(h.transform().Find("Effect_Slash"), nullptr) << "the slash shows on her";
    StepSeconds(0.5f);
    EXPECT_EQ(h.transform().Find("Effect_Slash"), nullptr) << "and ends by itself";
}

TEST_F(StageScene, PoetsThreeStrikesFallOnWhateverIsAheadAtEachMoment) {
    Open({.tail = {}, .leader = 6, .speed = 0.f});
    HeroesController& h = hero(0);
    Place(h, {0.f, 0.f});
    HoldFire(h);
    h.damageSkill = 25.f;
    Step();
    h.ShowSkill();  // nothing ahead: the first strike misses
    Step();
    // Created one frame after the skill began, so the strike made at once has already found
    // nobody. Each strike looks for enemies anew, which is why this one still takes the other two.
    StandInEnemy* late = MakeStandIn({0.f, -1.2f});
    // 0.3 s covers the strikes at 0.1 and 0.2 s, and the flurry's effect must still be on him at
    // that point.
    StepSeconds(0.3f);
    EXPECT_EQ(late->hits, (std::vector<float>{25.f, 25.f})) << "the strikes at 0.1 and 0.2 s";
    EXPECT_NE(h.transform().Find("Effect_SkillPoet"), nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(h.transform().Find("Effect_SkillPoet"), nullptr) << "the flurry ends by itself";
}

TEST_F(StageScene, SemusSkillStrikesTheFirstEnemiesOfTheListNotTheNearest) {
    Open({.tail = {}, .leader = 2, .speed = 0.f});
    HeroesController& h = hero(0);
    Place(h, {0.f, 0.f});
    HoldFire(h);
    h.damage = 10.f;
    h.damageSkill = 3.f;
    // In list order: three far ones (within 6), then two near ones, then one beyond 6.
    std::vector<StandInEnemy*> e = {MakeStandIn({5.f, 0.f}), MakeStandIn({0.f, 5.5f}), MakeStandIn({-4.f, 0.f}),
                                    MakeStandIn({1.f, 0.f}), MakeStandIn({0.f, -1.f})};
    StandInEnemy* beyond = MakeStandIn({6.f, 0.f});
    // MakeStandIn appends, so without this the far one would be examined last, after the three
    // strikes were spent. At the front, an inclusive range check would give it the first strike.
    // The list now holds it twice, and its empty hits cover both entries.
    GameManager::AllEnemies.insert(GameManager::AllEnemies.begin(), &beyond->gameObject());
    Step();
    h.ShowSkill();
    // damageSkill is the number of enemies struck (3), and each takes 1.5 times damage: 1.5 × 10 =
    // 15. The struck ones are 5, 5.5 and 4 away. No frame runs between ShowSkill and this check,
    // so the hits must land within the call.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e[i]->hits, std::vector<float>{15.f}) << "enemy " << i;
    EXPECT_TRUE(e[3]->hits.empty() && e[4]->hits.empty()) << "the nearer ones come later in the list";
    EXPECT_TRUE(beyond->hits.empty()) << "exactly 6 away is not within 6";
    EXPECT_EQ(static_cast<HeroSemu&>(h).countSkill, 3);
}

TEST_F(StageScene, YoisSkillBlastLands4AheadButInsideTheField) {
    struct Case {
        Vector2 at;
        Vector2 facing;
        Vector2 centre;
    };
    // The blast's centre is 4 units along the facing, held within 11 of the middle on the axis
    // tested: 9.5 + 4 = 13.5 becomes 11, 2 + 4 = 6 stays, and −9 − 4 = −13 becomes −11. The other
    // coordinate is kept, as with the −3 in the last case.
    const Case cases[] = {
        {{9.5f, 0.f}, Vector2::right(), {11.f, 0.f}},
        {{0.f, 2.f}, Vector2::up(), {0.f, 6.f}},
        {{-3.f, -9.f}, Vector2::down(), {-3.f, -11.f}},
    };
    for (const Case& c : cases) {
        Open({.tail = {}, .leader = 7, .speed = 0.f});
        HeroesController& h = hero(0);
        Place(h, c.at);
        HoldFire(h);
        // Facing is set directly instead of by steering, and must be in place before ShowSkill,
        // which picks the blast's side from it.
        h.dir = c.facing;
        h.damage = 20.f;
        h.damageSkill = 50.f;
        // 3 units from the expected centre, inside the 3.5 radius. In the first case a blast left
        // at x = 13.5 would be about 3.9 away and miss.
        StandInEnemy* near = MakeStandIn(c.centre + Vector2{0.f, 3.f});
        h.ShowSkill();
        // Looked up before any frame runs: the blast already stands at its centre when ShowSkill
        // returns, while its hit is only checked two frames later.
        platform::GameObject* blast = platform::GameObject::Find("Yoi");
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(Vector2(blast->transform().position()), c.centre);
        Step(2);
        // Here damageSkill is a percentage of damage: 50 × 20 / 100 = 10.
        EXPECT_EQ(near->hits, std::vector<float>{10.f}) << "50 % of 20, radius 3.5";
    }
}

TEST_F(StageScene, TazExplodesOnDeathOnlyAtTheTopTier) {
    for (int quality : {2, 3}) {
        SCOPED_TRACE(quality);
        Open({.tail = {5}, .speed = 0.f});
        HeroesController& taz = hero(1);
        HoldFire(taz);
        HoldFire(hero(0));
        taz.quality = quality;
        Vector2 at = taz.Position();
        // 5.5 and 6.5 units away bracket the explosion's reach: at tier 3 the first is struck and
        // the second is not, and at tier 2 neither is.
        StandInEnemy* near = MakeStandIn(at + Vector2{5.5f, 0.f});
        StandInEnemy* far = MakeStandIn(at + Vector2{6.5f, 0.f});
        // Read before Death, like the position above, because the hero must not be touched once
        // his object is gone.
        const float damage = taz.damage;
        taz.Death(false);  // the tail hero's object goes with it
        Step(2);
        EXPECT_EQ(near->hits, quality == 3 ? std::vector<float>{damage} : std::vector<float>{});
        EXPECT_TRUE(far->hits.empty());
        // Only the leader is left in the chain, whether or not the death set off an explosion.
        EXPECT_EQ(count(), 1);
    }
}

TEST_F(StageScene, TazLobsTheBigBombFromTheFirstTierOn) {
    for (int quality : {0, 1}) {
        Open({.tail = {}, .leader = 5, .speed = 0.f});
        HeroesController& h = hero(0);
        Place(h, {0.f, 0.f});
        h.quality = quality;
        HoldFire(h);
        MakeStandIn({3.f, 0.f});
        // HoldFire raised timeAtk to a huge value, so matching crrTime to it is what makes him
        // due.
        h.crrTime = h.timeAtk;  // due: the next frame's search finds the stand-in and the lob goes
        Step();
        platform::GameObject* bomb = platform::GameObject::Find(quality == 0 ? "Bomb" : "BombBig");
        ASSERT_NE(bomb, nullptr) << quality;
        // Tier 0 throws the plain bomb with radius 3.5; tier 1 already throws the big one with
        // radius 4.4.
        EXPECT_FLOAT_EQ(bomb->GetComponent<BulletController>()->radius, quality == 0 ? 3.5f : 4.4f);
    }
}

TEST_F(StageScene, TrentsSkillBuffsTheLeaderAndTheNextSkillValueHeroes) {
    Open({.tail = {1, 2, 4, 6}, .leader = 3, .speed = 0.f});
    for (int i = 0; i < 5; ++i) HoldFire(hero(i));
    // The skill value is the number of heroes buffed behind the leader: with 2, heroes 0, 1 and 2
    // gain and heroes 3 and 4 do not.
    hero(0).damageSkill = 2.f;
    std::vector<float> base;
    for (int i = 0; i < 5; ++i) base.push_back(hero(i).crrDamage);
    hero(0).ShowSkill();
    for (int i = 0; i < 5; ++i) {
        // The bonus is a quarter of crrDamage with its fraction cut off, so a base of 30 would
        // gain 7, not 7.5. Only damage changes; crrDamage serves as the base and is what damage
        // returns to when the buff ends.
        float expected = i <= 2 ? base[i] + std::trunc(base[i] * 0.25f) : base[i];
        EXPECT_EQ(hero(i).damage, expected) << "hero " << i;
        EXPECT_EQ(hero(i).transform().Find("Effect_Skill_Trent") != nullptr, i <= 2) << "hero " << i;
    }
    StepSeconds(8.1f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hero(i).damage, base[i]) << "8 seconds later, hero " << i;
}

TEST_F(StageScene, HelenasBlastTravelsWithHerAndStrikesOnceWhereSheIsThen) {
    Open({.tail = {}, .leader = 9, .speed = 0.f});
    HeroesController& h = hero(0);
    Place(h, {0.f, 0.f});
    HoldFire(h);
    h.damage = 12.f;
    // The two targets swap roles as she walks. From the origin this one is 7 away and the other 4;
    // from (0, −3) it is 4 away and the other 7. A blast fixed where she attacked would therefore
    // strike the wrong one.
    StandInEnemy* there = MakeStandIn({0.f, -7.f});
    StandInEnemy* here = MakeStandIn({0.f, 4.f});
    h.Attack();
    Place(h, {0.f, -3.f});  // she walks on before it strikes
    Step(2);
    EXPECT_EQ(there->hits, std::vector<float>{12.f}) << "4 from where she is at the strike";
    EXPECT_TRUE(here->hits.empty()) << "7 from there";
    Step(10);
    EXPECT_EQ(there->hits.size(), 1u) << "once";
}

TEST_F(StageScene, HelenasSkillHealsTheChainByAPercentOfHerOwnMaximumTruncated) {
    Open({.tail = {0}, .leader = 9, .speed = 0.f});
    HeroesController& h = hero(0);
    HeroesController& tail = hero(1);
    // 15 % of 125 is not a whole number, so the test can tell a truncated heal from a rounded one.
    h.healthMax = 125.f;
    h.damageSkill = 15.f;  // 18.75 → 18
    // Both start 100 below their maximum, leaving room for the full heal, even the leader's double
    // one of 36.
    tail.currentHealth = tail.healthMax - 100.f;
    h.currentHealth = h.healthMax - 100.f;
    h.ShowSkill();
    // −100 + 18 = −82 for the follower, with the 18 taken from Helena's maximum, not the
    // follower's own. The leader gets 18 twice: −100 + 36 = −64.
    EXPECT_FLOAT_EQ(tail.currentHealth, tail.healthMax - 82.f);
    EXPECT_FLOAT_EQ(h.currentHealth, h.healthMax - 64.f) << "the leader is healed twice";
}
