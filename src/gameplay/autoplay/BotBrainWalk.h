#pragma once
// What the bot's two sources share: the scoring constants and the path being walked. Only
// BotBrain.cpp (the walk, the scores and the search) and BotBrainNear.cpp (what a search works
// out before and while walking) include it.
#include "gameplay/autoplay/BotBrain.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace bot_brain_detail {

using platform::Vector2;

inline constexpr float kDeath = -1000.f;       // a path that dies scores this plus 10 per unit walked
inline constexpr float kGoalWeight = 10.f;
inline constexpr float kWallComfort = 2.5f;    // nearer the wall than this costs
inline constexpr float kRoomAhead = 3.f;       // less free way than this ahead at a path's end costs
inline constexpr float kPredictFor = 1.5f;     // enemies' velocities are trusted this long
inline constexpr float kBeatSeconds = 6.f;     // an enemy the chain kills within this is one it can beat
inline constexpr float kKeepAway = 4.f;        // from armed enemies it cannot beat
inline constexpr float kTooClose = 1.8f;       // from any armed enemy
inline constexpr float kOutOfReach = 0.6f;     // room kept beyond an enemy's strike by a wounded leader
inline constexpr float kWounded = 0.4f;        // health lost (of 1) from which the leader keeps that room

inline constexpr float kHeroRoom = BotBrain::kHeroContact + 0.12f;
inline constexpr float kBite = -500.f;        // biting the own tail costs heroes, not the stage
inline constexpr float kBitePerHero = 20.f;

// A path never bites its own segment nor the one before it: the points it tests there lie
// kSafeBodyArc or more behind along the path, round one right angle at most.
static_assert(BotBrain::kSafeBodyArc * BotBrain::kSafeBodyArc > 2.f * kHeroRoom * kHeroRoom);

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline float DeathScore(float arc) { return kDeath + 10.f * arc; }

// A grid heading's unit vector (down for none).
inline Vector2 UnitOf(Direction d) {
    switch (d) {
        case Direction::Up: return {0.f, 1.f};
        case Direction::Right: return {1.f, 0.f};
        case Direction::Left: return {-1.f, 0.f};
        default: return {0.f, -1.f};
    }
}


}  // namespace bot_brain_detail

// One path being walked: its points (path[0] the leader now, path[k] k steps on), the goals
// already taken on it and what they were worth.
struct BotBrain::Walk {
    std::vector<platform::Vector2> path;
    std::uint64_t taken = 0;  // bit g: goal g taken (the view holds at most 64 goals)
    Direction heading = Direction::Down;
    float gained = 0.f;
    float deathArc = 0.f;
    float bitten = -1.f;  // ≥ 0: the path bit the tail this far behind the leader
    void Start(platform::Vector2 head, Direction from) {
        path.assign(1, head);
        taken = 0;
        heading = from;
        gained = 0.f;
        deathArc = 0.f;
        bitten = -1.f;
    }
    float EndScore() const {
        using namespace bot_brain_detail;
        return bitten >= 0.f ? kBite + 10.f * deathArc - kBitePerHero * bitten / 1.25f : DeathScore(deathArc);
    }
};
