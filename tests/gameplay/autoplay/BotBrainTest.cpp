// The bot's decision on small made-up stages: it never steers into a wall, an armed enemy or its own
// tail when a way is free, heads for what lies near its way, fires the skill only with an enemy in
// range, and a path that dies always scores below one that lives.
#include "gameplay/autoplay/BotBrain.h"

#include <gtest/gtest.h>

#include <initializer_list>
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

}  // namespace
