// The bot's decision.
//   settings, turns, the path being walked
//   Prepare, Narrow, NearSegments: what a search works out before and while walking, once for
//                                 many steps
//   Advance: one segment of a path, step by step
//   Finish: the score of a path's end; Outscored: a bound on it, to leave out what cannot count
//   Search, Decide, ScorePath
#include "gameplay/autoplay/BotBrain.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

using platform::Vector2;

namespace {

constexpr float kDeath = -1000.f;       // a path that dies scores this plus 10 per unit walked
constexpr float kGoalWeight = 10.f;
constexpr float kWallComfort = 2.5f;    // nearer the wall than this costs
constexpr float kRoomAhead = 3.f;       // less free way than this ahead at a path's end costs
constexpr float kPredictFor = 1.5f;     // enemies' velocities are trusted this long
constexpr float kBeatSeconds = 6.f;     // an enemy the chain kills within this is one it can beat
constexpr float kKeepAway = 4.f;        // from armed enemies it cannot beat
constexpr float kTooClose = 1.8f;       // from any armed enemy
constexpr float kOutOfReach = 0.6f;     // room kept beyond an enemy's strike by a wounded leader
constexpr float kWounded = 0.4f;        // health lost (of 1) from which the leader keeps that room

constexpr float kHeroRoom = BotBrain::kHeroContact + 0.12f;
constexpr float kBite = -500.f;        // biting the own tail costs heroes, not the stage
constexpr float kBitePerHero = 20.f;

// A path never bites its own segment nor the one before it: the points it tests there lie
// kSafeBodyArc or more behind along the path, round one right angle at most.
static_assert(BotBrain::kSafeBodyArc * BotBrain::kSafeBodyArc > 2.f * kHeroRoom * kHeroRoom);

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float DeathScore(float arc) { return kDeath + 10.f * arc; }

// A grid heading's unit vector (down for none).
Vector2 UnitOf(Direction d) {
    switch (d) {
        case Direction::Up: return {0.f, 1.f};
        case Direction::Right: return {1.f, 0.f};
        case Direction::Left: return {-1.f, 0.f};
        default: return {0.f, -1.f};
    }
}

}  // namespace

BotSettings BotSettings::For(BotStrength strength) {
    BotSettings s;
    if (strength == BotStrength::Poor) {
        s.depth = 2;
        s.segment = 1.5f;
        s.predictEnemies = false;
        s.seekGoals = false;
        s.wallMargin = 0.f;
    }
    return s;
}

Direction BotBrain::LeftOf(Direction d) {
    switch (d) {
        case Direction::Up: return Direction::Left;
        case Direction::Left: return Direction::Down;
        case Direction::Down: return Direction::Right;
        case Direction::Right: return Direction::Up;
        default: return Direction::None;
    }
}

Direction BotBrain::RightOf(Direction d) {
    switch (d) {
        case Direction::Up: return Direction::Right;
        case Direction::Right: return Direction::Down;
        case Direction::Down: return Direction::Left;
        case Direction::Left: return Direction::Up;
        default: return Direction::None;
    }
}

// One path being walked: its points (path[0] the leader now, path[k] k steps on), the goals
// already taken on it and what they were worth.
struct BotBrain::Walk {
    std::vector<Vector2> path;
    std::uint64_t taken = 0;  // bit g: goal g taken (the view holds at most 64 goals)
    Direction heading = Direction::Down;
    float gained = 0.f;
    float deathArc = 0.f;
    float bitten = -1.f;  // ≥ 0: the path bit the tail this far behind the leader
    void Start(Vector2 head, Direction from) {
        path.assign(1, head);
        taken = 0;
        heading = from;
        gained = 0.f;
        deathArc = 0.f;
        bitten = -1.f;
    }
    float EndScore() const {
        return bitten >= 0.f ? kBite + 10.f * deathArc - kBitePerHero * bitten / 1.25f : DeathScore(deathArc);
    }
};

void BotBrain::Prepare(const BotView& view, int segments) const {
    BoxBody(view);
    Plan& plan = plan_;
    plan.steps = std::max(1, static_cast<int>(std::lround(settings_.segment / kStep)));
    plan.last = plan.steps * std::max(segments, 0);
    plan.predict = settings_.predictEnemies;
    plan.firstBody = static_cast<int>(std::ceil(kSafeBodyArc / kStep));
    plan.limit = view.fieldHalf - kLeaderRadius - settings_.wallMargin;
    // A path point is its start plus at most `last` steps, each rounded once, and only points
    // within the walls are tested: their error stays thousands of times under this.
    // Without pruning, the slack is endless: nothing is ever out of reach.
    plan.slack = settings_.prune ? 1e-3f * std::max(1.f, std::fabs(plan.limit)) : kInfinity;

    // How far ahead each step trusts the enemies' velocities, and where each enemy will be at the
    // first and last step of each segment (where it is at the others lies between), as the
    // step's test has always worked it out.
    const size_t enemies = view.enemies.size();
    const float speed = std::max(view.speed, 1.f);
    plan.room.resize(static_cast<size_t>(plan.last) + 1);
    plan.trusted.resize(plan.room.size());
    plan.at.resize(plan.room.size() * enemies);
    for (int k = 0; k <= plan.last; ++k) {
        const float arc = static_cast<float>(k) * kStep;
        const float t = arc / speed;
        const float trusted = std::min(t, kPredictFor);
        plan.trusted[static_cast<size_t>(k)] = trusted;
        // The further ahead, the less sure where the enemy will be: more room.
        plan.room[static_cast<size_t>(k)] = kEnemyContact + (settings_.predictEnemies ? 0.1f + 0.15f * trusted : 0.f);
        if (k % plan.steps > 1 || (k == 0 && plan.last > 0)) continue;
        Vector2* row = plan.at.data() + static_cast<size_t>(k) * enemies;
        for (size_t e = 0; e < enemies; ++e) row[e] = plan.EnemyAt(view.enemies[e], k);
    }

    plan.topValue = 0.f;
    for (size_t g = 0; g < view.goals.size() && g < 64; ++g) plan.topValue = std::max(plan.topValue, view.goals[g].value);

    // Of everything, what some path may come near.
    all_.enemies.resize(enemies);
    std::iota(all_.enemies.begin(), all_.enemies.end(), 0);
    all_.goals.resize(settings_.seekGoals ? std::min<size_t>(view.goals.size(), 64) : 0);
    std::iota(all_.goals.begin(), all_.goals.end(), 0);
    all_.stretches.resize(bodyBoxes_.size());
    std::iota(all_.stretches.begin(), all_.stretches.end(), 0);
    levels_.resize(static_cast<size_t>(std::max(segments, 1)));
    siblings_.resize(levels_.size());
    Narrow(view, all_, levels_[0], view.head, 0, 0);
}

void BotBrain::Narrow(const BotView& view, const Near& from, Near& to, Vector2 at, int k0, std::uint64_t taken) const {
    const Plan& plan = plan_;
    to.enemies.clear();
    to.goals.clear();
    to.stretches.clear();
    if (k0 >= plan.last) return;
    // A point the path tests from here lies within `reach` of `at` on the two axes together, and
    // within the walls; a test passes only within `by` of the thing on both axes.
    const float reach = static_cast<float>(plan.last - k0) * kStep + plan.slack;
    auto outOfReach = [&](float minX, float maxX, float minY, float maxY, float by) {
        minX -= by;
        maxX += by;
        minY -= by;
        maxY += by;
        const float gapX = std::max(std::max(minX - at.x, at.x - maxX), 0.f);
        const float gapY = std::max(std::max(minY - at.y, at.y - maxY), 0.f);
        // (Every comparison is made: one branch on their whole is cheaper than five unforeseeable.)
        return (gapX + gapY > reach) | (minX - plan.limit > plan.slack) | (-plan.limit - maxX > plan.slack) |
               (minY - plan.limit > plan.slack) | (-plan.limit - maxY > plan.slack);
    };
    // An enemy's places move one way on each axis over the steps (its velocity times a time that
    // only grows), so the first and last bound them; its room only grows too.
    const size_t enemies = view.enemies.size();
    const Vector2* first = plan.at.data() + static_cast<size_t>(k0 + 1) * enemies;
    const Vector2* end = plan.at.data() + static_cast<size_t>(plan.last) * enemies;
    const float room = plan.room.back();
    for (int e : from.enemies)
        if (!outOfReach(std::min(first[e].x, end[e].x), std::max(first[e].x, end[e].x), std::min(first[e].y, end[e].y),
                        std::max(first[e].y, end[e].y), room))
            to.enemies.push_back(e);
    for (int g : from.goals) {
        const Vector2 p = view.goals[static_cast<size_t>(g)].position;
        if (!(taken >> g & 1u) && !outOfReach(p.x, p.x, p.y, p.y, kGoalPickup)) to.goals.push_back(g);
    }
    for (int b : from.stretches) {
        const BodyBox& box = bodyBoxes_[static_cast<size_t>(b)];
        if (!outOfReach(box.minX, box.maxX, box.minY, box.maxY, kHeroRoom)) to.stretches.push_back(b);
    }
}

template <int count>
void BotBrain::NearSegments(const BotView& view, const Walk& walk, const Direction* headings, const Near& near, SegmentNear* out) const {
    const Plan& plan = plan_;
    const Vector2 from = walk.path.back();
    const int k0 = static_cast<int>(walk.path.size()) - 1;
    const float span = static_cast<float>(plan.steps) * kStep;
    // The box of each segment's points: they go one way from `from` on one axis. A test passes
    // only within `by` of the thing on both axes. What does not depend on the segment's heading
    // (an enemy's places over its steps, a body point's steps) is worked out once for all of them.
    struct Box {
        float minX, maxX, minY, maxY;
    };
    Box boxes[3];
    for (int d = 0; d < count; ++d) {
        const Vector2 v = UnitOf(headings[d]);
        SegmentNear& segment = out[static_cast<size_t>(d)];
        segment.v = v;
        segment.enemies.clear();
        segment.goals.clear();
        segment.body.clear();
        segment.walked.clear();
        boxes[d] = {from.x + std::min(v.x, 0.f) * span - plan.slack, from.x + std::max(v.x, 0.f) * span + plan.slack,
                    from.y + std::min(v.y, 0.f) * span - plan.slack, from.y + std::max(v.y, 0.f) * span + plan.slack};
    }
    auto apart = [](const Box& s, float lowX, float highX, float lowY, float highY, float by) {
        return (lowX - s.maxX >= by) | (s.minX - highX >= by) | (lowY - s.maxY >= by) | (s.minY - highY >= by);
    };
    // Bit d: the thing is not apart from segment d's box.
    auto meets = [&](float lowX, float highX, float lowY, float highY, float by) {
        unsigned mask = 0;
        for (int d = 0; d < count; ++d) mask |= static_cast<unsigned>(!apart(boxes[d], lowX, highX, lowY, highY, by)) << d;
        return mask;
    };
    const size_t enemies = view.enemies.size();
    const Vector2* first = plan.at.data() + static_cast<size_t>(k0 + 1) * enemies;
    const Vector2* end = plan.at.data() + static_cast<size_t>(k0 + plan.steps) * enemies;
    const float room = plan.room[static_cast<size_t>(k0 + plan.steps)];
    for (int e : near.enemies) {
        unsigned mask = meets(std::min(first[e].x, end[e].x), std::max(first[e].x, end[e].x), std::min(first[e].y, end[e].y),
                              std::max(first[e].y, end[e].y), room);
        for (; mask; mask &= mask - 1) out[static_cast<size_t>(__builtin_ctz(mask))].enemies.push_back(e);
    }
    for (int g : near.goals) {
        if (walk.taken >> g & 1u) continue;
        const Vector2 at = view.goals[static_cast<size_t>(g)].position;
        for (unsigned mask = meets(at.x, at.x, at.y, at.y, kGoalPickup); mask; mask &= mask - 1)
            out[static_cast<size_t>(__builtin_ctz(mask))].goals.push_back(g);
    }
    // The body's points near the steps of the segment that test them: a point of the present
    // body (index j) is tested at steps k with firstBody ≤ j + k < bodySteps, one walked before
    // (path index i) at steps k with firstBody ≤ k - i < bodySteps; against steps s0 … s1 of the
    // segment, it need only be near their part of the line.
    const int bodySteps = static_cast<int>(view.body.size());
    auto nearSteps = [&](unsigned mask, Vector2 q, int s0, int s1) {
        s0 = std::max(s0, 1);
        s1 = std::min(s1, plan.steps);
        if (s0 > s1) return 0u;
        const float a = static_cast<float>(s0) * kStep, b = static_cast<float>(s1) * kStep;
        unsigned near = 0;
        for (unsigned m = mask; m; m &= m - 1) {
            const int d = __builtin_ctz(m);
            const Vector2 v = out[static_cast<size_t>(d)].v;
            const float lowX = from.x + std::min(v.x * a, v.x * b) - plan.slack, highX = from.x + std::max(v.x * a, v.x * b) + plan.slack;
            const float lowY = from.y + std::min(v.y * a, v.y * b) - plan.slack, highY = from.y + std::max(v.y * a, v.y * b) + plan.slack;
            if (!((q.x - highX >= kHeroRoom) | (lowX - q.x >= kHeroRoom) | (q.y - highY >= kHeroRoom) | (lowY - q.y >= kHeroRoom)))
                near |= 1u << d;
        }
        return near;
    };
    // The present body, by its stretches, in the body's order.
    for (int b : near.stretches) {
        const BodyBox& box = bodyBoxes_[static_cast<size_t>(b)];
        const unsigned stretch = meets(box.minX, box.maxX, box.minY, box.maxY, kHeroRoom);
        if (!stretch) continue;
        const int to = std::min(bodySteps, (b + 1) * kBodyStretch);
        for (int j = std::max(b * kBodyStretch, 1); j < to; ++j) {
            const Vector2 q = view.body[static_cast<size_t>(j)];
            const unsigned point = stretch & meets(q.x, q.x, q.y, q.y, kHeroRoom);
            if (!point) continue;
            for (unsigned mask = nearSteps(point, q, plan.firstBody - j - k0, bodySteps - 1 - j - k0); mask; mask &= mask - 1)
                out[static_cast<size_t>(__builtin_ctz(mask))].body.push_back(j);
        }
    }
    // The path walked before the segment, newest first, by the runs it lies on (run r: the
    // points r × steps to (r + 1) × steps - 1, on segment r's line, so its first and last points
    // bound them). Neither the segment's own line nor the run just before it can bite: a point
    // tested lies kSafeBodyArc or more behind along the path, round one corner at most, so at
    // least kSafeBodyArc / √2 away.
    for (int r = k0 / plan.steps - 2; r >= 0; --r) {
        const Vector2 a = walk.path[static_cast<size_t>(r * plan.steps)], b = walk.path[static_cast<size_t>((r + 1) * plan.steps - 1)];
        const unsigned run = meets(std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), kHeroRoom);
        if (!run) continue;
        for (int i = (r + 1) * plan.steps - 1; i >= r * plan.steps; --i)
            for (unsigned mask = nearSteps(run, walk.path[static_cast<size_t>(i)], i + plan.firstBody - k0, i + bodySteps - 1 - k0); mask;
                 mask &= mask - 1)
                out[static_cast<size_t>(__builtin_ctz(mask))].walked.push_back(i);
    }
}

bool BotBrain::Advance(const BotView& view, Walk& walk, Direction heading, const SegmentNear& near) const {
    const Plan& plan = plan_;
    const Vector2 v = near.v;
    const int bodySteps = static_cast<int>(view.body.size());
    assert(static_cast<int>(walk.path.size()) - 1 + plan.steps <= plan.last && "a path longer than its search was prepared for");
    walk.heading = heading;
    if (near.enemies.empty() && near.goals.empty() && near.body.empty() && near.walked.empty()) {
        // Nothing near the segment but the walls.
        for (int s = 0; s < plan.steps; ++s) {
            const Vector2 p = walk.path.back() + v * kStep;
            walk.path.push_back(p);
            if (std::fabs(p.x) > plan.limit || std::fabs(p.y) > plan.limit) {
                walk.deathArc = static_cast<float>(static_cast<int>(walk.path.size()) - 1) * kStep;
                return false;
            }
        }
        return true;
    }
    for (int s = 0; s < plan.steps; ++s) {
        const Vector2 p = walk.path.back() + v * kStep;
        walk.path.push_back(p);
        const int k = static_cast<int>(walk.path.size()) - 1;
        const float arc = static_cast<float>(k) * kStep;
        if (std::fabs(p.x) > plan.limit || std::fabs(p.y) > plan.limit) {
            walk.deathArc = arc;
            return false;
        }
        const float room = plan.room[static_cast<size_t>(k)];
        for (int e : near.enemies) {
            const Vector2 a = plan.EnemyAt(view.enemies[static_cast<size_t>(e)], k);
            // The distance is never below either coordinate's difference (also as computed), so
            // those rule out most enemies before the square root.
            if (std::fabs(a.x - p.x) < room && std::fabs(a.y - p.y) < room && Vector2::Distance(p, a) < room) {
                walk.deathArc = arc;
                return false;
            }
        }
        // The body at step k: the last k points walked, then the present body behind them (two
        // runs of the same test, nearest the leader first), of each the points near the segment.
        auto bites = [&](Vector2 b) {
            // Two heroes' circles touch at kHeroContact; a little more keeps the leader off a
            // trigger that the physics may already count as touching.
            return std::fabs(b.x - p.x) < kHeroRoom && std::fabs(b.y - p.y) < kHeroRoom && Vector2::Distance(b, p) < kHeroRoom;
        };
        int bitten = -1;
        // Walked: body indices idx from firstBody on, path indices k - idx.
        const int newest = k - plan.firstBody, oldest = k - std::min(k, bodySteps - 1);
        for (int i : near.walked) {
            if (i > newest) continue;
            if (i < oldest) break;
            if (bites(walk.path[static_cast<size_t>(i)])) {
                bitten = k - i;
                break;
            }
        }
        // Present: body indices idx - k.
        const int first = std::max(plan.firstBody, k + 1) - k, end = bodySteps - k;
        if (bitten < 0)
            for (int j : near.body) {
                if (j < first) continue;
                if (j >= end) break;
                if (bites(view.body[static_cast<size_t>(j)])) {
                    bitten = j + k;
                    break;
                }
            }
        if (bitten >= 0) {
            walk.deathArc = arc;
            // The heroes from the bitten one to the end leave the chain.
            walk.bitten = static_cast<float>(bodySteps - bitten) * kStep;
            return false;
        }
        for (int g : near.goals) {
            const BotView::Goal& goal = view.goals[static_cast<size_t>(g)];
            if (!(walk.taken >> g & 1u) && std::fabs(goal.position.x - p.x) < kGoalPickup &&
                std::fabs(goal.position.y - p.y) < kGoalPickup && Vector2::Distance(p, goal.position) < kGoalPickup) {
                walk.taken |= std::uint64_t{1} << g;
                walk.gained += goal.value * (1.f - 0.01f * static_cast<float>(k));
            }
        }
    }
    return true;
}

float BotBrain::Finish(const BotView& view, const Walk& walk) const {
    const Vector2 end = walk.path.back();
    float score = kGoalWeight * walk.gained;
    if (settings_.seekGoals) {
        float pull = 0.f;
        for (size_t g = 0; g < view.goals.size() && g < 64; ++g)
            if (!(walk.taken >> g & 1u))
                pull = std::max(pull, view.goals[g].value * 6.f / (1.f + Vector2::Distance(end, view.goals[g].position)));
        score += pull;
    }
    // Where the enemies are at the path's end: the plan has it for every path of the search's
    // length, worked out as here.
    const int k = static_cast<int>(walk.path.size()) - 1;
    const Vector2* ends = k == plan_.last ? plan_.at.data() + static_cast<size_t>(k) * view.enemies.size() : nullptr;
    const float t = static_cast<float>(walk.path.size() - 1) * kStep / std::max(view.speed, 1.f);
    const float wounded = 1.f - std::clamp(view.leaderHealth, 0.f, 1.f);
    float engage = 0.f;
    for (size_t i = 0; i < view.enemies.size(); ++i) {
        const BotView::Enemy& e = view.enemies[i];
        Vector2 at = e.position;
        if (ends) at = ends[i];
        else if (settings_.predictEnemies) at = at + e.velocity * std::min(t, kPredictFor);
        const float d = Vector2::Distance(end, at);
        const bool beatable = e.health <= view.chainDamage * kBeatSeconds;
        if (wounded > kWounded && e.reach > 0.f && d < e.reach + kOutOfReach)
            score -= (e.reach + kOutOfReach - d) * 4.f * wounded;
        if (e.armed && d < kTooClose) score -= (kTooClose - d) * 4.f;
        if (!beatable) {
            if (e.armed && d < kKeepAway) score -= (kKeepAway - d) * 2.f;
        } else if (d >= kTooClose) {
            // A wounded leader fights from beyond the enemy's reach where its heroes' reach allows.
            const float want = wounded > 0.5f ? std::max(view.reach, e.reach + kOutOfReach) : view.reach;
            engage = std::max(engage, 3.f / (1.f + std::fabs(d - want)));
        } else if (settings_.seekGoals) {
            // The far side of an enemy the chain beats is still worth heading for.
            engage = std::max(engage, 1.f / (1.f + d));
        }
    }
    score += engage;
    const float margin = view.fieldHalf - std::max(std::fabs(end.x), std::fabs(end.y));
    if (margin < kWallComfort) score -= (kWallComfort - margin) * 2.f;
    const Vector2 v = UnitOf(walk.heading);
    const float ahead = v.x > 0.f ? view.fieldHalf - end.x : v.x < 0.f ? view.fieldHalf + end.x
                      : v.y > 0.f ? view.fieldHalf - end.y : view.fieldHalf + end.y;
    if (ahead < kRoomAhead) score -= (kRoomAhead - ahead) * 1.5f;
    return score;
}

bool BotBrain::Outscored(const BotView& view, const Walk& walk, const std::vector<int>& goals, Vector2 at, float left,
                         float above, const Vector2* segment) const {
    // A path's end scores its goals' worth, a pull towards one goal, an engagement (at most 3)
    // less what it costs (never less than nothing); a path that dies scores below any of that.
    // Of the goals, those on from here are at most all those still near; the pull is towards a
    // goal at least its distance from here less the way left away.
    // A last segment, from the walk's end on `segment`'s heading, takes only goals near its box.
    float minX = -kInfinity, maxX = kInfinity, minY = -kInfinity, maxY = kInfinity;
    if (segment) {
        const Vector2 from = walk.path.back(), v = *segment;
        const float span = static_cast<float>(plan_.steps) * kStep;
        minX = from.x + std::min(v.x, 0.f) * span - plan_.slack - kGoalPickup;
        maxX = from.x + std::max(v.x, 0.f) * span + plan_.slack + kGoalPickup;
        minY = from.y + std::min(v.y, 0.f) * span - plan_.slack - kGoalPickup;
        maxY = from.y + std::max(v.y, 0.f) * span + plan_.slack + kGoalPickup;
    }
    float gain = walk.gained;
    for (int g : goals) {
        const BotView::Goal& goal = view.goals[static_cast<size_t>(g)];
        if (!(walk.taken >> g & 1u) && goal.position.x > minX && goal.position.x < maxX && goal.position.y > minY && goal.position.y < maxY)
            gain += std::max(goal.value, 0.f);
    }
    // More than such a path scores with at most this pull: room for the rounding of every sum the
    // score is made of, and never below a path that dies or bites (whatever goals of no worth did).
    const float dies = kBite + 10.f * static_cast<float>(plan_.last) * kStep + 1.f;
    auto bound = [&](float pull) {
        const float b = kGoalWeight * gain + pull + 3.f;
        return std::max(b + 1e-3f * std::fabs(b) + 0.01f, dies);
    };
    if (bound(0.f) > above) return false;
    if (!settings_.seekGoals || bound(6.f * plan_.topValue) <= above) return true;
    float pull = 0.f;
    for (size_t g = 0; g < view.goals.size() && g < 64; ++g)
        if (!(walk.taken >> g & 1u)) {
            const BotView::Goal& goal = view.goals[g];
            // (A distance is never below either axis' difference.)
            const float apart = std::max(std::fabs(goal.position.x - at.x), std::fabs(goal.position.y - at.y));
            pull = std::max(pull, goal.value * 6.f / (1.f + std::max(apart - left - 0.01f, 0.f)));
            if (bound(pull) > above) return false;
        }
    return true;
}

float BotBrain::Search(const BotView& view, Walk& walk, int depthLeft, float above) const {
    if (depthLeft <= 0) return Finish(view, walk);
    const size_t level = (walk.path.size() - 1) / static_cast<size_t>(plan_.steps);
    // Only a score above `above` counts: paths from here that cannot reach it are not walked.
    if (settings_.prune && above > -kInfinity &&
        Outscored(view, walk, levels_[level - 1].goals, walk.path.back(), static_cast<float>(depthLeft * plan_.steps) * kStep, above))
        return -kInfinity;
    // What the paths on from here may come near, of what the paths to here might.
    // (Before the paths' last segments, their own boxes rule out more than a narrowing would.)
    if (depthLeft > 1)
        Narrow(view, levels_[level - 1], levels_[level], walk.path.back(), static_cast<int>(walk.path.size()) - 1, walk.taken);
    const Direction from = walk.heading;
    const Direction headings[3] = {from, LeftOf(from), RightOf(from)};
    Siblings& siblings = siblings_[level];
    // Last segments are looked at one by one, each only if it may still count.
    const Near& near = depthLeft > 1 ? levels_[level] : levels_[level - 1];
    if (depthLeft > 1) NearSegments<3>(view, walk, headings, near, siblings.data());
    float best = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const Direction h = headings[i];
        SegmentNear& segment = siblings[static_cast<size_t>(i)];
        if (depthLeft == 1) {
            // A last segment: where its end lies is known before it is walked.
            const Vector2 v = UnitOf(h);
            if (settings_.prune && std::max(above, best) > -kInfinity &&
                Outscored(view, walk, near.goals, walk.path.back() + v * (static_cast<float>(plan_.steps) * kStep), 0.f,
                          std::max(above, best), &v))
                continue;
            NearSegments<1>(view, walk, &h, near, &segment);
        }
        const size_t size = walk.path.size();
        const std::uint64_t taken = walk.taken;
        const float gained = walk.gained;
        const float s = Advance(view, walk, h, segment) ? Search(view, walk, depthLeft - 1, std::max(above, best)) : walk.EndScore();
        best = std::max(best, s);
        walk.bitten = -1.f;
        walk.path.resize(size);
        walk.taken = taken;
        walk.gained = gained;
        walk.heading = from;
    }
    return best;
}

void BotBrain::BoxBody(const BotView& view) const {
    bodyBoxes_.clear();
    for (size_t i = 0; i < view.body.size(); ++i) {
        const Vector2 b = view.body[i];
        if (i % kBodyStretch == 0) bodyBoxes_.push_back({b.x, b.x, b.y, b.y});
        BodyBox& box = bodyBoxes_.back();
        box.minX = std::min(box.minX, b.x);
        box.maxX = std::max(box.maxX, b.x);
        box.minY = std::min(box.minY, b.y);
        box.maxY = std::max(box.maxY, b.y);
    }
}

BotDecision BotBrain::Decide(const BotView& view) const {
    BotDecision decision;
    if (!Directions::IsGrid(view.heading)) {
        // No grid heading (a request of no direction was taken): any grid turn is accepted.
        decision.turn = Direction::Left;
    } else {
        // The first segment is walked whatever the depth.
        Prepare(view, std::max(settings_.depth, 1));
        float best = -std::numeric_limits<float>::infinity();
        Walk walk;
        walk.path.reserve(static_cast<size_t>(plan_.last) + 1);
        walk.Start(view.head, view.heading);
        const Direction headings[3] = {view.heading, LeftOf(view.heading), RightOf(view.heading)};
        NearSegments<3>(view, walk, headings, levels_[0], siblings_[0].data());
        for (int i = 0; i < 3; ++i) {
            const Direction h = headings[i];
            walk.Start(view.head, view.heading);
            // A turn counts only above the best so far and its cost (less a little, for the
            // rounding of the subtraction below).
            const float above = h == view.heading ? best : best + BotBrain::kTurnCost - 1e-4f * (1.f + std::fabs(best));
            float s = Advance(view, walk, h, siblings_[0][static_cast<size_t>(i)]) ? Search(view, walk, settings_.depth - 1, above)
                                                                                   : walk.EndScore();
            if (h != view.heading) s -= BotBrain::kTurnCost;
            if (s > best) {
                best = s;
                decision.turn = h == view.heading ? Direction::None : h;
            }
        }
    }
    if (view.skillReady)
        for (const BotView::Enemy& e : view.enemies)
            if (e.armed && std::fabs(view.head.x - e.position.x) < kSkillRange && std::fabs(view.head.y - e.position.y) < kSkillRange &&
                Vector2::Distance(view.head, e.position) < kSkillRange) {
                decision.skill = true;
                break;
            }
    return decision;
}

float BotBrain::ScorePath(const BotView& view, const std::vector<Direction>& headings) const {
    Prepare(view, static_cast<int>(headings.size()));
    Walk walk;
    walk.Start(view.head, view.heading);
    for (Direction h : headings) {
        NearSegments<1>(view, walk, &h, levels_[0], siblings_[0].data());
        if (!Advance(view, walk, h, siblings_[0][0])) return walk.EndScore();
    }
    return Finish(view, walk);
}
