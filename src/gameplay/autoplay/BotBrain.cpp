#include "gameplay/autoplay/BotBrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Vector2;

namespace {

constexpr float kDeath = -1000.f;       // a path that dies scores this plus 10 per unit walked
constexpr float kTurnCost = 0.2f;       // a turn now costs a little: no zig-zag between equals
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

float DeathScore(float arc) { return kDeath + 10.f * arc; }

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
    float EndScore() const {
        return bitten >= 0.f ? kBite + 10.f * deathArc - kBitePerHero * bitten / 1.25f : DeathScore(deathArc);
    }
};

bool BotBrain::Advance(const BotView& view, Walk& walk, Direction heading) const {
    const Vector2 v = Directions::VectorOf(heading).value_or(Vector2{0.f, -1.f});
    const int steps = std::max(1, static_cast<int>(std::lround(settings_.segment / kStep)));
    const float limit = view.fieldHalf - kLeaderRadius - settings_.wallMargin;
    const float speed = std::max(view.speed, 1.f);
    const int bodySteps = static_cast<int>(view.body.size());
    const int firstBody = static_cast<int>(std::ceil(kSafeBodyArc / kStep));
    walk.heading = heading;
    for (int s = 0; s < steps; ++s) {
        const Vector2 p = walk.path.back() + v * kStep;
        walk.path.push_back(p);
        const int k = static_cast<int>(walk.path.size()) - 1;
        const float arc = static_cast<float>(k) * kStep;
        if (std::fabs(p.x) > limit || std::fabs(p.y) > limit) {
            walk.deathArc = arc;
            return false;
        }
        const float t = arc / speed;
        const float trusted = std::min(t, kPredictFor);
        // The further ahead, the less sure where the enemy will be: more room.
        const float room = kEnemyContact + (settings_.predictEnemies ? 0.1f + 0.15f * trusted : 0.f);
        for (const BotView::Enemy& e : view.enemies) {
            Vector2 at = e.position;
            if (settings_.predictEnemies) at = at + e.velocity * trusted;
            // The distance is never below either coordinate's difference (also as computed), so
            // those rule out most enemies before the square root.
            if (std::fabs(at.x - p.x) < room && std::fabs(at.y - p.y) < room && Vector2::Distance(p, at) < room) {
                walk.deathArc = arc;
                return false;
            }
        }
        // The body at step k: the last k points walked, then the present body behind them (two
        // runs of the same test, nearest the leader first).
        auto bites = [&](Vector2 b) {
            // Two heroes' circles touch at kHeroContact; a little more keeps the leader off a
            // trigger that the physics may already count as touching.
            return std::fabs(b.x - p.x) < kHeroRoom && std::fabs(b.y - p.y) < kHeroRoom && Vector2::Distance(b, p) < kHeroRoom;
        };
        int bitten = -1;
        const int walked = std::min(k, bodySteps - 1);
        for (int idx = firstBody; idx <= walked; ++idx)
            if (bites(walk.path[static_cast<size_t>(k - idx)])) {
                bitten = idx;
                break;
            }
        // The present body by stretches (body indices idx - k): a stretch whose box lies out of
        // reach on either axis holds no point the test above could pass (it rejects by coordinate
        // difference first, and a difference to the box's edge is never more than to a point in it).
        for (int j = std::max(firstBody, k + 1) - k, end = bodySteps - k; bitten < 0 && j < end;) {
            const int stretchEnd = std::min((j / kBodyStretch + 1) * kBodyStretch, end);
            const BodyBox& box = bodyBoxes_[static_cast<size_t>(j / kBodyStretch)];
            if (p.x - box.maxX >= kHeroRoom || box.minX - p.x >= kHeroRoom || p.y - box.maxY >= kHeroRoom ||
                box.minY - p.y >= kHeroRoom) {
                j = stretchEnd;
                continue;
            }
            for (; j < stretchEnd; ++j)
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
        if (settings_.seekGoals)
            for (size_t g = 0; g < view.goals.size() && g < 64; ++g)
                if (!(walk.taken >> g & 1u) && std::fabs(view.goals[g].position.x - p.x) < kGoalPickup &&
                    std::fabs(view.goals[g].position.y - p.y) < kGoalPickup && Vector2::Distance(p, view.goals[g].position) < kGoalPickup) {
                    walk.taken |= std::uint64_t{1} << g;
                    walk.gained += view.goals[g].value * (1.f - 0.01f * static_cast<float>(k));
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
    const float t = static_cast<float>(walk.path.size() - 1) * kStep / std::max(view.speed, 1.f);
    float engage = 0.f;
    for (const BotView::Enemy& e : view.enemies) {
        Vector2 at = e.position;
        if (settings_.predictEnemies) at = at + e.velocity * std::min(t, kPredictFor);
        const float d = Vector2::Distance(end, at);
        const bool beatable = e.health <= view.chainDamage * kBeatSeconds;
        const float wounded = 1.f - std::clamp(view.leaderHealth, 0.f, 1.f);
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
    const Vector2 v = Directions::VectorOf(walk.heading).value_or(Vector2{0.f, -1.f});
    const float ahead = v.x > 0.f ? view.fieldHalf - end.x : v.x < 0.f ? view.fieldHalf + end.x
                      : v.y > 0.f ? view.fieldHalf - end.y : view.fieldHalf + end.y;
    if (ahead < kRoomAhead) score -= (kRoomAhead - ahead) * 1.5f;
    return score;
}

float BotBrain::Search(const BotView& view, Walk& walk, int depthLeft) const {
    if (depthLeft <= 0) return Finish(view, walk);
    const Direction from = walk.heading;
    float best = -std::numeric_limits<float>::infinity();
    for (Direction h : {from, LeftOf(from), RightOf(from)}) {
        const size_t size = walk.path.size();
        const std::uint64_t taken = walk.taken;
        const float gained = walk.gained;
        const float s = Advance(view, walk, h) ? Search(view, walk, depthLeft - 1) : walk.EndScore();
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
    BoxBody(view);
    BotDecision decision;
    if (!Directions::IsGrid(view.heading)) {
        // No grid heading (a request of no direction was taken): any grid turn is accepted.
        decision.turn = Direction::Left;
    } else {
        float best = -std::numeric_limits<float>::infinity();
        for (Direction h : {view.heading, LeftOf(view.heading), RightOf(view.heading)}) {
            Walk walk;
            walk.path.reserve(64);
            walk.path.push_back(view.head);
            walk.heading = view.heading;
            float s = Advance(view, walk, h) ? Search(view, walk, settings_.depth - 1) : walk.EndScore();
            if (h != view.heading) s -= kTurnCost;
            if (s > best) {
                best = s;
                decision.turn = h == view.heading ? Direction::None : h;
            }
        }
    }
    if (view.skillReady)
        for (const BotView::Enemy& e : view.enemies)
            if (e.armed && Vector2::Distance(view.head, e.position) < kSkillRange) {
                decision.skill = true;
                break;
            }
    return decision;
}

float BotBrain::ScorePath(const BotView& view, const std::vector<Direction>& headings) const {
    BoxBody(view);
    Walk walk;
    walk.path.push_back(view.head);
    walk.heading = view.heading;
    for (Direction h : headings)
        if (!Advance(view, walk, h)) return walk.EndScore();
    return Finish(view, walk);
}
