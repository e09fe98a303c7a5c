#pragma once
// The autoplay bot's decision, free of the engine: given what the bot sees of the stage (BotView),
// which steering request to make now, if any (keep going, a quarter turn to either side) and
// whether to fire the leader's skill.
//
// How it decides: a small tree search over the chain's next few metres. From the leader's heading
// each branch is "straight on", "turn left" or "turn right" for one segment, then the same again
// from there, to `depth` segments. Each path is walked in steps of kStep world units:
//   - it dies where the leader would touch a wall (its circle at the walls' inner faces), an armed
//     enemy (where that enemy will be, from its present velocity) or its own tail (the chain's
//     body moves up the leader's trail as the leader goes on, so the body seen at step k is the
//     path already walked plus the part of the present body still behind it);
//   - it gains the value of each goal (hero food, power-ups, coins) it passes over, and at its end
//     a pull towards the best remaining goal and towards enemies in the heroes' reach, less a
//     push away from walls, from armed enemies it cannot beat and from the reach of enemies that
//     strike (the harder the lower the leader's health: a leader worn down by hits loses the stage).
// A path that dies scores below every path that lives, and the later it dies the better; a bite
// into the own tail (which costs the heroes behind the bite, not the stage) scores above a death
// and below every path that lives, the fewer heroes it cuts off the better. The
// request is the first segment of the best path; the search is rerun every few frames. Paths that
// cannot score above the best found so far (by a bound on what their ends can score) are not
// walked: the same best path is found.
//
// Units: world units and seconds; the field is |x|, |y| ≤ fieldHalf (the walls' inner faces).
#include "gameplay/common/Directions.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <vector>

enum class BotStrength { Good, Poor };

struct BotView {
    struct Enemy {
        platform::Vector2 position;
        platform::Vector2 velocity;  // units per second, from its last moves
        bool armed = true;           // touching it kills (it has faded in)
        float health = 0.f;          // what is left of it
        float reach = 0.f;           // how far it strikes (0: it does not attack)
    };
    struct Goal {
        platform::Vector2 position;
        float value = 1.f;
    };
    platform::Vector2 head;
    Direction heading = Direction::Down;
    float speed = 4.f;  // the chain's speed now (units per second)
    // The chain's body from the leader backwards, resampled every kStep along the chain's path:
    // body[0] is the leader, body[j] lies j × kStep behind it along the path.
    std::vector<platform::Vector2> body;
    std::vector<Enemy> enemies;
    std::vector<Goal> goals;
    float fieldHalf = 11.f;
    float reach = 2.5f;         // how far the heroes strike (the leader's reach)
    float chainDamage = 10.f;   // the chain's damage per second, all heroes together
    float leaderHealth = 1.f;   // the leader's health, 0 … 1 of its maximum
    bool skillReady = false;
};

struct BotDecision {
    Direction turn = Direction::None;  // None: keep going
    bool skill = false;
};

struct BotSettings {
    int depth = 3;              // segments per path
    float segment = 2.f;        // length of one segment, world units
    bool predictEnemies = true; // enemies are where their velocity takes them
    bool seekGoals = true;
    float wallMargin = 0.15f;   // extra room kept from the walls
    // Leave out before walking what no path can come near: the same decisions, faster (off only
    // to check that).
    bool prune = true;
    static BotSettings For(BotStrength strength);
};

class BotBrain {
public:
    static constexpr float kStep = 0.25f;            // path and body resolution
    static constexpr float kLeaderRadius = 0.5f;     // the leader's trigger circle
    static constexpr float kHeroContact = 1.f;       // two heroes' circles meet nearer than this
    static constexpr float kEnemyContact = 1.2f;     // the leader meets an enemy's box nearer than this
    static constexpr float kSafeBodyArc = 2.f;       // the hero right behind the leader never counts
    static constexpr float kSkillRange = 5.f;
    static constexpr float kGoalPickup = 0.9f;
    static constexpr float kTurnCost = 0.2f;  // a turn now costs a little: no zig-zag between equals

    explicit BotBrain(BotSettings settings = {}) : settings_(settings) {}

    BotDecision Decide(const BotView& view) const;
    // The score of going straight on, then the given turns in order, one segment each (tests).
    float ScorePath(const BotView& view, const std::vector<Direction>& headings) const;

    static Direction LeftOf(Direction d);
    static Direction RightOf(Direction d);

private:
    struct Walk;
    // Of the enemies, goals and body stretches, by index, those some path on from a point may
    // come near.
    struct Near {
        std::vector<int> enemies, goals, stretches;
    };
    // What one segment from a node may come near: the enemies and goals near it, and the points
    // of the present body (body indices, ascending) and of the path walked before it (path
    // indices, newest first) near it; and its heading's unit vector.
    struct SegmentNear {
        std::vector<int> enemies, goals, body, walked;
        platform::Vector2 v;
    };
    // The (up to) three segments from one node, worked out together.
    using Siblings = std::array<SegmentNear, 3>;
    // The best score of the paths on from the walk's end, exact if above `above`; otherwise some
    // score no higher than `above`.
    float Search(const BotView& view, Walk& walk, int depthLeft, float above) const;
    // Whether no path on from the walk's end can score above `above`, when the goals it may still
    // take are among `goals` and its end lies within `left` of `at` (the two axes' distances
    // together), or of a last segment from there on `segment`'s heading. Only ever true where
    // that is so; false where it cannot tell.
    bool Outscored(const BotView& view, const Walk& walk, const std::vector<int>& goals, platform::Vector2 at, float left,
                   float above, const platform::Vector2* segment = nullptr) const;
    bool Advance(const BotView& view, Walk& walk, Direction heading, const SegmentNear& near) const;
    float Finish(const BotView& view, const Walk& walk) const;

    // What a search works out before its first segment, because it does not depend on the path
    // (made by Decide and ScorePath for paths of `segments` segments): the body's stretches, where
    // each enemy will be at each step and the room it is given there, and what some path may come
    // near at all. Each node of the search keeps of that what the paths on from it may come near
    // (Narrow), and each segment what it may (NearSegments, for the segments from one node at once).
    // The last node before a path's ends narrows nothing: its segments' own boxes rule out more.
    // Every rule-out is exact: what is left out is something the tests themselves would reject,
    // by a coordinate difference at least as large as their reach, with room to spare for the
    // rounding of the path's coordinates.
    void Prepare(const BotView& view, int segments) const;
    void Narrow(const BotView& view, const Near& from, Near& to, platform::Vector2 at, int k0, std::uint64_t taken) const;
    template <int count>
    void NearSegments(const BotView& view, const Walk& walk, const Direction* headings, const Near& near, SegmentNear* out) const;
    // The view's body in stretches of kBodyStretch points, each with its bounding box.
    static constexpr int kBodyStretch = 8;
    struct BodyBox {
        float minX, maxX, minY, maxY;
    };
    void BoxBody(const BotView& view) const;
    struct Plan {
        int steps = 1;            // per segment
        int last = 0;             // the step index of a whole path's end
        int firstBody = 0;        // the first body point a path can bite
        float limit = 0.f;        // a path dies beyond this on either axis
        float slack = 0.f;        // more than a path point's coordinates may be off by rounding
        bool predict = true;
        float topValue = 0.f;     // the most a goal is worth (none less than nothing)
        std::vector<float> room;     // by step index: an enemy meets the leader nearer than this
        std::vector<float> trusted;  // by step index: how far ahead the enemies' velocities count
        // By step index, then enemy: where it will be, at the first and last step of each segment.
        std::vector<platform::Vector2> at;
        platform::Vector2 EnemyAt(const BotView::Enemy& e, int k) const {
            return predict ? e.position + e.velocity * trusted[static_cast<size_t>(k)] : e.position;
        }
    };
    BotSettings settings_;
    mutable std::vector<BodyBox> bodyBoxes_;
    mutable Plan plan_;
    // Everything; what paths from the leader may come near (level 0), and from the node walked
    // to after each further segment.
    mutable Near all_;
    mutable std::vector<Near> levels_;
    // By level, what the segments from the node walked to there may come near.
    mutable std::vector<Siblings> siblings_;
};
