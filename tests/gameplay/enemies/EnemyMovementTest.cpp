// How an enemy chain walks: its legs, the first walk of a new chain, early turns, freezing and
// pausing, and the spacing of its members.
#include "gameplay/enemies/EnemyScene.h"

#include "gameplay/common/MovePart.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <cmath>

using namespace enemy_test;

// RandomMoveX is called directly and its target read before any frame runs, so the check sees the
// draw itself and not the walk. A leg is between 7 and 15.5 long: from x = 0 a draw of 15.5 to the
// right is cut to the clamp at 12, and from x = 9 the target lies between −6.5 and 2.
TEST_F(EnemyScene, AHorizontalLegGoesTowardsTheDrawnSideUnlessAlreadyBeyondEight) {
    struct Case {
        float x;
        float lo1, hi1, lo2, hi2;  // the target x lies in one of these ranges
        bool bothSeen;             // both ranges occur over the draws
    };
    const Case cases[] = {
        {9.f, -6.5f, 2.f, -6.5f, 2.f, false},   // either side: left, 9 − 15.5 … 9 − 7
        {0.f, 7.f, 12.f, -12.f, -7.f, true},    // right up to the clamp at 12, or left
    };
    OpenQuiet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        bool seen1 = false, seen2 = false;
        // Forty fixed seeds give the same draws on every run, and enough of them for both sides to
        // turn up from x = 0.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            platform::Random::InitState(seed);
            EnemiesController* e = Make(0, {c.x, 0.f});
            MovementEnemies& m = *e->movementEnemies;
            m.RandomMoveX();
            float x = m.pos.x;
            // A case with a single valid range lists it twice, so the same test serves both kinds
            // of case.
            bool in1 = x >= c.lo1 && x <= c.hi1, in2 = x >= c.lo2 && x <= c.hi2;
            EXPECT_TRUE(in1 || in2) << x;
            seen1 |= in1;
            seen2 |= in2;
            EXPECT_EQ(m.pos.y, 0.f);
            EXPECT_EQ(m.dirTrust, x < c.x ? Vector2::left() : Vector2::right());
            EXPECT_EQ(e->Facing(), m.dirTrust) << "the head faces its leg at once";
            // Removed at once, so that forty enemies do not pile up on the same spot.
            platform::Destroy(&e->gameObject());
        }
        if (c.bothSeen) {
            EXPECT_TRUE(seen1 && seen2);
        }
    }
}

TEST_F(EnemyScene, ANewChainWalksDownToMinusTenInAColumnThenEveryMemberTurnsWhereTheHeadTurned) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({0, 0, 0}, {0.f, 0.f});
    MovementEnemies& m = *chain[0]->movementEnemies;
    Step();
    EXPECT_EQ(m.pos, Vector2(0.f, -10.f));
    EXPECT_EQ(m.dirTrust, Vector2::down());
    for (int f = 0; f < 60 * 3; ++f) {
        Step();
        for (auto* e : chain) EXPECT_FLOAT_EQ(e->Position().x, 0.f) << "a straight column";
    }
    // The turn shows in two values together: the direction is no longer down, and rdDir has become
    // 1, which makes the leg after this one vertical. The limit is ten seconds of frames.
    ASSERT_TRUE(harness->StepUntil([&] { return m.rdDir == 1 && m.dirTrust != Vector2::down(); }, 60 * 10));
    Vector2 turn = chain[0]->Position();
    EXPECT_FLOAT_EQ(turn.y, -10.f) << "the first leg ends on its target";
    EXPECT_TRUE(m.dirTrust == Vector2::left() || m.dirTrust == Vector2::right()) << "then a horizontal leg";
    for (int i = 1; i < 3; ++i) {
        MovePart& member = *chain[static_cast<size_t>(i)]->movePart;
        ASSERT_FALSE(member.listPointMove.empty());
        // The new target goes to the back of the queue. The turning point stays ahead of it, so a
        // member does not cut the corner.
        EXPECT_EQ(member.listPointMove.back(), m.pos) << "the next leg's target queued";
    }
    // The members go on down to the turning point before they follow sideways.
    ASSERT_TRUE(harness->StepUntil([&] { return chain[2]->Position().y <= -10.f + 1e-4f; }, 60 * 10));
    EXPECT_NEAR(chain[2]->Position().x, 0.f, 1e-3f);
    // The last member started 2.8 above the head and reaches the corner later; half a second more
    // is enough to see it leave x = 0 while keeping y = −10.
    Step(30);
    EXPECT_NE(chain[2]->Position().x, 0.f) << "then sideways";
    EXPECT_NEAR(chain[2]->Position().y, -10.f, 1e-3f);
}

TEST_F(EnemyScene, AWallAheadTurnsTheHeadBeforeItAndTheMembersReachTheTurnFirst) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({0, 0}, {0.f, -10.f});
    MovementEnemies& m = *chain[0]->movementEnemies;
    // The first frame gives the chain its opening leg downwards; the lines below then replace that
    // leg. Done in the other order, this frame could overwrite the state set by hand.
    Step();
    // The queue must be empty before the turn, because the check below expects the new turning
    // point at its front.
    m.ClearListPoint();
    m.isHavePos = false;
    m.dirTrust = Vector2::right();
    m.rdDir = 1;  // the next leg is vertical
    chain[0]->movePart->SetPosition({10.6f, -10.f});  // its face 0.4 from the wall at x = 11
    // Keeps the member 1.4 behind the head, the spacing MakeChain uses.
    chain[1]->movePart->SetPosition({9.2f, -10.f});
    Step();
    EXPECT_LT(chain[0]->Position().x, 11.f);
    EXPECT_TRUE(m.dirTrust == Vector2::up() || m.dirTrust == Vector2::down()) << "turned away from the wall";
    EXPECT_EQ(chain[1]->movePart->listPointMove.front(), Vector2(10.6f, -10.f)) << "the member turns where the head did";
    // One entry left means the member has reached the turning point and dropped it, with only the
    // next leg's target remaining.
    ASSERT_TRUE(harness->StepUntil([&] { return chain[1]->movePart->listPointMove.size() == 1; }, 60 * 5));
    EXPECT_NEAR(chain[1]->Position().x, 10.6f, 1e-4f);
}

TEST_F(EnemyScene, AFreezeStopsTheChainForItsTimeAndASecondOneRestartsIt) {
    OpenQuiet();
    EnemiesController* e = Make(1, {0.f, 0.f});
    MovementEnemies& m = *e->movementEnemies;
    // Make leaves the walking speed uncalculated, while MakeChain does this itself; a single enemy
    // needs the call before it can walk.
    m.CalculatorSpeed();
    Step(10);
    m.Freeze(3.f);
    Vector2 at = e->Position();
    StepSeconds(2.f);
    EXPECT_EQ(e->Position(), at);
    m.Freeze(3.f);
    // By now 4.5 s have passed since the first freeze, so an enemy still under that one would have
    // been walking for 1.5 s. The 0.6 s that follow reach 3.1 s after the second.
    StepSeconds(2.5f);
    EXPECT_EQ(e->Position(), at) << "3 s from the second freeze";
    StepSeconds(0.6f);
    EXPECT_NE(e->Position(), at) << "walking again";
    EXPECT_FLOAT_EQ(m.crrSpeed, e->speed);
}

TEST_F(EnemyScene, WhileFrozenOrPausedMembersTooFarBehindStillCreepUp) {
    OpenQuiet();
    std::vector<EnemiesController*> chain = MakeChain({0, 0}, {0.f, 0.f});
    MovementEnemies& m = *chain[0]->movementEnemies;
    Step();
    for (int pausedNotFrozen = 0; pausedNotFrozen < 2; ++pausedNotFrozen) {
        SCOPED_TRACE(pausedNotFrozen ? "paused" : "frozen");
        if (pausedNotFrozen) {
            // The 100 s freeze is ended first, so the second round tests the pause alone.
            m.AfterFreeze();
            m.StopNow();
        } else {
            m.Freeze(100.f);
        }
        // With no turning points queued, only the closing-up can move the member.
        chain[1]->movePart->listPointMove.clear();
        chain[1]->movePart->SetPosition(chain[0]->Position() + Vector2{0.f, 2.6f});
        Vector2 head = chain[0]->Position();
        Step();
        float d = Vector2::Distance(chain[1]->Position(), head);
        // The pull grows with the gap measured against 1.3: at 2.6 it is (2 − 1) × 0.0625, leaving
        // 2.5375 after one frame. It weakens as the gap closes, to about 0.005 a frame at 1.4,
        // which is why the check after two seconds allows 1.4 and not 1.3.
        EXPECT_NEAR(d, 2.6f - (2.6f / 1.3f - 1.f) * 0.0625f, 1e-4f) << "one frame's correction, not scaled by time";
        StepSeconds(2.f);
        EXPECT_EQ(chain[0]->Position(), head) << "the head stands";
        EXPECT_LE(Vector2::Distance(chain[1]->Position(), head), 1.4f + 1e-4f) << "the member closed up";
    }
    m.Continue();
    EXPECT_FLOAT_EQ(m.crrSpeed, m.speed);
}
