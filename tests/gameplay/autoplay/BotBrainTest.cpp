// The bot's decision on small made-up stages: it never steers into a wall, an armed enemy or its own
// tail when a way is free, heads for what lies near its way, fires the skill only with an enemy in
// range, and a path that dies always scores below one that lives; and leaving out early what no path
// can reach changes nothing.
#include "gameplay/autoplay/BotBrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Vector2;

// A straight body behind the head, against the heading, of `heroes` heroes 1.25 apart.
std::vector<Vector2> StraightBody(Vector2 head, Vector2 heading, int heroes) {
    std::vector<Vector2> body;
    const int steps = static_cast<int>((heroes - 1) * 1.25f / BotBrain::kStep) + 1;
    for (int j = 0; j < steps; ++j) body.push_back(head - heading * (BotBrain::kStep * static_cast<float>(j)));
    return body;
}

// A body that runs back from the head along `points` (a polyline), resampled every kStep.
std::vector<Vector2> BodyAlong(std::initializer_list<Vector2> points) {
    std::vector<Vector2> line(points), body{line.front()};
    for (size_t i = 1; i < line.size(); ++i) {
        Vector2 a = line[i - 1], b = line[i];
        const int n = static_cast<int>(Vector2::Distance(a, b) / BotBrain::kStep + 0.5f);
        for (int k = 1; k <= n; ++k) body.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
    }
    return body;
}

struct Case {
    std::string name;
    BotView view;
    std::vector<Direction> allowed;  // the decisions that pass
    bool goodOnly = false;           // the poor bot need not see it (drops, a last-moment escape)
};

BotView View(Vector2 head, Direction heading, int heroes = 3) {
    BotView v;
    v.head = head;
    v.heading = heading;
    v.body = StraightBody(head, *Directions::VectorOf(heading), heroes);
    return v;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"open field: straight on", View({0.f, 0.f}, Direction::Down), {Direction::None}});
    cases.push_back({"wall ahead on the right: turns", View({8.8f, 0.f}, Direction::Right), {Direction::Up, Direction::Down}});
    cases.push_back({"corner: turns away from both walls", View({8.8f, 8.8f}, Direction::Up), {Direction::Left}});
    {
        BotView v = View({0.f, 0.f}, Direction::Up);
        v.enemies.push_back({{0.f, 2.2f}, {}, true, 10.f});
        cases.push_back({"armed enemy ahead: steps aside", v, {Direction::Left, Direction::Right}});
    }
    {
        // Moving right along y = 0 with the chain curled above: down from the left and back along
        // y = 1.4; a turn up runs into it.
        BotView v = View({0.f, 0.f}, Direction::Right);
        v.body = BodyAlong({{0.f, 0.f}, {-2.f, 0.f}, {-2.f, 1.4f}, {6.f, 1.4f}});
        cases.push_back({"own tail above: never turns up", v, {Direction::None, Direction::Down}});
    }
    {
        BotView v = View({0.f, 0.f}, Direction::Down);
        v.goals.push_back({{3.f, 0.f}, 8.f});
        cases.push_back({"hero food to the right: turns right", v, {Direction::Right}, true});
    }
    {
        BotView v = View({-8.f, 0.f}, Direction::Left);
        v.enemies.push_back({{-8.f, 1.3f}, {}, true, 10.f});
        v.enemies.push_back({{-8.f, -1.3f}, {}, true, 10.f});
        cases.push_back({"wall ahead, enemies on both sides: keeps on to the last moment", v, {Direction::None}});
    }
    {
        // Straight on meets the wall, down an enemy, up its own tail: the bite costs heroes, the
        // others the stage.
        BotView v = View({9.f, 0.f}, Direction::Right);
        v.body = BodyAlong({{9.f, 0.f}, {7.f, 0.f}, {7.f, 1.4f}, {10.f, 1.4f}});
        v.enemies.push_back({{9.f, -1.5f}, {}, true, 10.f});
        cases.push_back({"no way out but the own tail: bites it rather than die", v, {Direction::Up}, true});
    }
    return cases;
}

TEST(BotBrain, SteersClearOfDangerAndTowardsGoals) {
    for (const Case& c : Cases()) {
        for (BotStrength strength : {BotStrength::Good, BotStrength::Poor}) {
            if (strength == BotStrength::Poor && c.goodOnly) continue;
            BotDecision d = BotBrain(BotSettings::For(strength)).Decide(c.view);
            bool ok = false;
            for (Direction a : c.allowed) ok = ok || a == d.turn;
            EXPECT_TRUE(ok) << c.name << (strength == BotStrength::Good ? " (good)" : " (poor)") << ": decided '"
                            << Directions::NameOf(d.turn) << "'";
        }
    }
}

TEST(BotBrain, NeverAsksForAReversalOrTheCurrentDirection) {
    // Whatever it sees, a decision is none or a quarter turn: the two requests the chain refuses
    // would only cost the 0.05 s between requests.
    for (Direction heading : {Direction::Up, Direction::Down, Direction::Right, Direction::Left})
        for (float x : {-9.f, 0.f, 9.f})
            for (float y : {-9.f, 0.f, 9.f}) {
                BotDecision d = BotBrain().Decide(View({x, y}, heading));
                EXPECT_TRUE(d.turn == Direction::None || d.turn == BotBrain::LeftOf(heading) ||
                            d.turn == BotBrain::RightOf(heading))
                    << Directions::NameOf(heading) << " at " << x << "," << y;
            }
}

TEST(BotBrain, ADyingPathScoresBelowEveryLivingOneAndLaterDeathIsBetter) {
    BotView v = View({6.f, 0.f}, Direction::Right);
    BotBrain brain;
    const float intoWallSoon = brain.ScorePath(v, {Direction::Right, Direction::Right, Direction::Right});
    const float intoWallLater = brain.ScorePath(v, {Direction::Up, Direction::Right, Direction::Right});
    const float lives = brain.ScorePath(v, {Direction::Up, Direction::Left});
    EXPECT_LT(intoWallSoon, intoWallLater);
    EXPECT_LT(intoWallLater, lives);
}

TEST(BotBrain, FiresTheSkillOnlyWhenReadyWithAnEnemyInRange) {
    struct SkillCase {
        bool ready;
        Vector2 enemy;
        bool fires;
    };
    for (const SkillCase& c : {SkillCase{true, {3.f, 0.f}, true}, SkillCase{false, {3.f, 0.f}, false},
                               SkillCase{true, {0.f, 9.f}, false}}) {
        BotView v = View({0.f, 0.f}, Direction::Down);
        v.skillReady = c.ready;
        v.enemies.push_back({c.enemy, {}, true, 10.f});
        EXPECT_EQ(BotBrain().Decide(v).skill, c.fires) << "ready " << c.ready << ", enemy at " << c.enemy.x << "," << c.enemy.y;
    }
}

TEST(BotBrain, PruningChangesNoPathsScoreNorAnyDecision) {
    // Crowded stages, fast enemies, goals and a winding body near the walls: what the search
    // leaves out before walking is only ever what no path can reach, so every path scores the
    // same to the last bit, and the decision is the same.
    std::mt19937 rng(19);
    auto real = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto whole = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    const Direction grid[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (int round = 0; round < 400; ++round) {
        BotView v;
        v.head = {real(-9.5f, 9.5f), real(-9.5f, 9.5f)};
        v.heading = grid[whole(0, 3)];
        // The body: back from the head against the heading, then a few quarter turns.
        Vector2 at = v.head, back = -*Directions::VectorOf(v.heading);
        std::vector<Vector2> line{at};
        for (int leg = whole(1, 4); leg > 0; --leg) {
            at = at + back * static_cast<float>(whole(1, 5));
            line.push_back(at);
            back = whole(0, 1) ? Vector2{back.y, -back.x} : Vector2{-back.y, back.x};
        }
        v.body = {line.front()};
        for (size_t i = 1; i < line.size(); ++i) {
            const int n = static_cast<int>(Vector2::Distance(line[i - 1], line[i]) / BotBrain::kStep + 0.5f);
            for (int k = 1; k <= n; ++k)
                v.body.push_back(line[i - 1] + (line[i] - line[i - 1]) * (static_cast<float>(k) / static_cast<float>(n)));
        }
        for (int e = whole(0, 30); e > 0; --e)
            v.enemies.push_back({{real(-13.f, 13.f), real(-13.f, 13.f)}, {real(-6.f, 6.f), real(-6.f, 6.f)}, whole(0, 3) > 0,
                                 real(0.f, 120.f), whole(0, 1) ? 0.f : real(0.5f, 3.f)});
        for (int g = whole(0, 20); g > 0; --g) v.goals.push_back({{real(-11.f, 11.f), real(-11.f, 11.f)}, real(0.5f, 8.f)});
        v.speed = real(2.f, 8.f);
        v.leaderHealth = real(0.f, 1.f);
        v.reach = real(1.5f, 6.f);
        v.skillReady = whole(0, 1);
        for (BotStrength strength : {BotStrength::Good, BotStrength::Poor}) {
            BotSettings all = BotSettings::For(strength);
            all.prune = false;
            const BotBrain pruned(BotSettings::For(strength)), unpruned(all);
            const std::string where = "round " + std::to_string(round) + (strength == BotStrength::Good ? " (good)" : " (poor)");
            // Every path of up to the search's depth, one quarter turn or none per segment; of
            // the whole ones, the best score by first segment.
            float best = 0.f;
            std::function<void(std::vector<Direction>&)> each = [&](std::vector<Direction>& path) {
                const float score = unpruned.ScorePath(v, path);
                EXPECT_EQ(pruned.ScorePath(v, path), score) << where << ", a path of " << path.size();
                if (static_cast<int>(path.size()) == all.depth) {
                    best = std::max(best, score);
                    return;
                }
                const Direction last = path.back();
                for (Direction h : {last, BotBrain::LeftOf(last), BotBrain::RightOf(last)}) {
                    path.push_back(h);
                    each(path);
                    path.pop_back();
                }
            };
            // The search's decision is the first segment of the best whole path, turns costing
            // a little, the first best of straight on, left, right.
            Direction expected = Direction::None;
            float top = -std::numeric_limits<float>::infinity();
            for (Direction h : {v.heading, BotBrain::LeftOf(v.heading), BotBrain::RightOf(v.heading)}) {
                std::vector<Direction> path{h};
                best = -std::numeric_limits<float>::infinity();
                each(path);
                if (h != v.heading) best -= BotBrain::kTurnCost;
                if (best > top) {
                    top = best;
                    expected = h == v.heading ? Direction::None : h;
                }
            }
            const BotDecision a = pruned.Decide(v), b = unpruned.Decide(v);
            EXPECT_EQ(a.turn, expected) << where;
            EXPECT_EQ(a.turn, b.turn) << where;
            EXPECT_EQ(a.skill, b.skill) << where;
        }
    }
}

}  // namespace
