// The bot's search: what it works out before and while walking, once for many steps (the
// plan of where each enemy will be at each step with its room; the lists of what each node and
// segment of the search may come near; the body's stretches with their boxes).
#include "gameplay/autoplay/BotBrain.h"
#include "gameplay/autoplay/BotBrainWalk.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

using namespace bot_brain_detail;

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

// The search asks for the segments from one node together (three) or one at a time.
template void BotBrain::NearSegments<1>(const BotView&, const Walk&, const Direction*, const Near&, SegmentNear*) const;
template void BotBrain::NearSegments<3>(const BotView&, const Walk&, const Direction*, const Near&, SegmentNear*) const;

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
