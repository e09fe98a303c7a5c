#include "gameplay/StageScene.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace stage_test;
using platform::Input;
using platform::KeyCode;

TEST_F(StageScene, FiveHeroesSteeredRoundASquareTurnWhereTheLeaderTurnedAndSettleInTheirSpacing) {
    Open({.tail = {1, 2, 3, 4}});
    ASSERT_EQ(count(), 5);
    const KeyCode turns[] = {KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::DownArrow};
    std::vector<Vector2> corners;
    std::vector<std::vector<Vector2>> paths(5);
    auto record = [&] {
        for (int i = 0; i < 5; ++i) paths[i].push_back(at(i));
    };
    for (int f = 0; f < 30; ++f, Step()) record();
    for (KeyCode key : turns) {
        Input::QueueKeyPress(key);
        Step();
        record();
        corners.push_back(swipe()->posHead);
        for (int f = 0; f < 90; ++f, Step()) record();  // 1.5 s: 6 units a side
    }
    ASSERT_EQ(Directions::NameOf(swipe()->strDirOld), "Down");
    // Long enough for the last hero (5 units behind) to round the last corner.
    for (int f = 0; f < 120; ++f, Step()) record();

    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE("follower " + std::to_string(i));
        size_t from = 0;
        for (size_t k = 0; k < corners.size(); ++k) {
            auto hit = std::find_if(paths[i].begin() + static_cast<long>(from), paths[i].end(),
                                    [&](Vector2 p) { return Vector2::Distance(p, corners[k]) < 1e-4f; });
            ASSERT_NE(hit, paths[i].end()) << "never stood on turn point " << k << " (" << corners[k].x << ", "
                                           << corners[k].y << ")";
            from = static_cast<size_t>(hit - paths[i].begin());
        }
        EXPECT_TRUE(part(i).listPointMove.empty());
        float spacing = Vector2::Distance(at(i), at(i - 1));
        EXPECT_GE(spacing, SwipeHeroes::kSpacingNear);
        EXPECT_LE(spacing, SwipeHeroes::kSpacingFar);
        EXPECT_EQ(part(i).dir, Vector2::down());
    }
}

TEST_F(StageScene, AFollowerCatchesUpOrFallsBackByAFixedAmountPerFrame) {
    struct Case {
        float gap;
        float expected;  // the step of a follower this far behind, with a chain step of 0.0625
    };
    const Case cases[] = {
        {1.25f, 0.0625f},                                     // in the band: the chain's own step
        {1.3f, 0.0625f},  {1.22f, 0.0625f},                   // the band's ends
        {1.56f, 0.0625f + (1.56f / 1.3f - 1.f) * 0.0625f},    // 0.0125 more
        {0.61f, 0.0625f + (0.61f / 1.22f - 1.f) * 0.0625f},   // half the near end: 0.03125 less
    };
    Open({.tail = {1}, .speed = 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        part(1).SetPosition(at(0) + Vector2{0.f, c.gap});
        EXPECT_FLOAT_EQ(swipe()->Getspeed(part(1).gameObject(), 1, 0.0625f), c.expected);
    }
}

TEST_F(StageScene, AStoppedChainStillCreepsIntoTheSpacingBandAlsoWhilePaused) {
    Open({.tail = {1, 2}, .speed = 0.f});
    part(1).SetPosition(at(0) + Vector2{0.f, 2.5f});
    part(2).SetPosition(at(1) + Vector2{0.f, 0.6f});
    hud()->OnclickPause();
    ASSERT_EQ(platform::Time::timeScale, 0.f);
    // The correction shrinks with the distance to the band, so a follower closes on the band's edge
    // ever more slowly and ends a rounding step short of it.
    auto inBand = [](float d) {
        return d >= SwipeHeroes::kSpacingNear - 1e-4f && d <= SwipeHeroes::kSpacingFar + 1e-4f;
    };
    StepUntil([&] { return inBand(Vector2::Distance(at(1), at(0))) && inBand(Vector2::Distance(at(2), at(1))); }, 600);
    EXPECT_EQ(at(0), Vector2(0.f, 0.f)) << "the leader does not move";
    Step(60);
    EXPECT_TRUE(inBand(Vector2::Distance(at(1), at(0))) && inBand(Vector2::Distance(at(2), at(1))))
        << "and stays there";
}

TEST_F(StageScene, AFollowerFacesItsPredecessorWithTheHorizontalPartFirst) {
    struct Case {
        Vector2 offset;  // predecessor − follower
        const char* facing;
    };
    const Case cases[] = {
        {{0.f, 1.25f}, "Up"},    {{0.f, -1.25f}, "Down"},  {{1e-4f, 1.25f}, "Right"},
        {{-1e-4f, 1.25f}, "Left"}, {{1.25f, 0.f}, "Right"}, {{0.f, 0.f}, "Down"},
    };
    Open({.tail = {1}, .speed = 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        part(1).SetPosition(at(0) - c.offset);
        part(1).checkDirectionTrust();
        EXPECT_EQ(Directions::NameOf(part(1).DirTrust()), c.facing);
        EXPECT_EQ(hero(1).dir, part(1).dir) << "the facing reaches the hero's combat";
    }
}

// The chain is built during the stage's Ready, so every follower's way to the leader starts at the
// leader's place; a turn asked for then (time stands still) drops that same place once more. A
// follower stands still for a frame at each repeated way-point, the ones at the back most of all,
// and the gaps open up round the first corner. Repeats are not queued.
TEST_F(StageScene, ATurnDuringReadyKeepsAFullChainInItsSpacingRoundTheFirstCorner) {
    Open({.tail = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .keepReady = true});
    ASSERT_EQ(count(), 10);
    Step(5);  // Ready holds the chain; steering requests are spaced in real time
    Input::QueueKeyPress(KeyCode::RightArrow);
    Step();
    ASSERT_EQ(swipe()->strDirOld, Direction::Right);
    for (int i = 1; i < count(); ++i) {
        SCOPED_TRACE("follower " + std::to_string(i));
        const auto& points = part(i).listPointMove;
        EXPECT_EQ(std::adjacent_find(points.begin(), points.end()), points.end()) << "a way-point queued twice";
    }
    float widest = 0.f;
    for (int f = 0; f < 300; ++f, Step())  // 5 s: the last hero, 11.25 units behind, is round the corner
        for (int i = 1; i < count(); ++i) widest = std::max(widest, Vector2::Distance(at(i), at(i - 1)));
    EXPECT_LE(widest, 1.45f);
    for (int i = 1; i < count(); ++i) EXPECT_EQ(part(i).dir, Vector2::right()) << "follower " << i;
}

// A machine that stalls (frames of a fifth, then a third of a second) moves the chain as far as
// it moves at 60 frames a second, and the followers keep their spacing round the corners.
TEST_F(StageScene, SlowFramesKeepAFullChainInItsSpacingRoundCorners) {
    for (float frameTime : {0.1f, 0.2f, 1.f / 3.f}) {
        SCOPED_TRACE("frame time " + std::to_string(frameTime));
        Open({.tail = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .frameTime = frameTime});
        ASSERT_EQ(count(), 10);
        const KeyCode turns[] = {KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::UpArrow,
                                 KeyCode::RightArrow, KeyCode::DownArrow};
        float widest = 0.f, nearest = 99.f;
        auto measure = [&] {
            for (int i = 1; i < count(); ++i) {
                float d = Vector2::Distance(at(i), at(i - 1));
                widest = std::max(widest, d);
                nearest = std::min(nearest, d);
            }
        };
        StepSeconds(1.f);
        for (KeyCode key : turns) {
            Input::QueueKeyPress(key);
            Step();
            for (float t = 0.f; t < 1.2f; t += frameTime, Step()) measure();
        }
        ASSERT_EQ(count(), 10) << "no hero was lost on the way";
        EXPECT_LE(widest, 1.8f);
        EXPECT_GE(nearest, 0.8f);
    }
}
