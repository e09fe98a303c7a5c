// The bot's decision.
//   settings, turns
//   (Prepare, Narrow, NearSegments, BoxBody: what a search works out before and while walking,
//   once for many steps, in BotBrainNear.cpp; the constants and the path walked in BotBrainWalk.h)
//   Advance: one segment of a path, step by step
//   Finish: the score of a path's end; Outscored: a bound on it, to leave out what cannot count
//   Search, Decide, ScorePath
#include "gameplay/autoplay/BotBrain.h"
#include "gameplay/autoplay/BotBrainWalk.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

using platform::Vector2;
using namespace bot_brain_detail;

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
