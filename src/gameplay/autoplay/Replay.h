#pragma once
// A recorded run: what it started from, and for each stage the steering requests made, with their
// frame numbers, and how the stage ended. With the same seed the stage is deterministic, so the
// requests alone play it again to the same end; a bug report becomes a small text file.
//
// The text format, one item per line ('#' starts a comment):
//   herochain-replay 1
//   seed 42
//   start stage 0 leader 0 max 3 coins 0 kills 0 bigcoin 0
//   chain 1 2                       the run's heroes besides the leader
//   support 1 1 1 1 1 1 1           support-item levels
//   boosts 0 0 0 0
//   hero 0 1 1 0                    id, level, skill level, tier (one line per hero record)
//   stage 0                         a stage begins
//   120 turn Left                   at frame 120: a quarter turn to the left (Up Down Right Left)
//   300 skill                       at frame 300: the skill
//   end win frame 3600 kills 15 coins 20 chain 3     how it ended (win, loss, timeout, quit)
// Frames count from the stage's first frame with the player's hands on it (see AutoPlayer).
//
// A stage a player played (the "record my runs" setting, see StageRecorder) also says
//   stage 4 seed 981 clock 35.2 40.1   just before the stage is built the random numbers are
//                                   seeded so, and the game's clocks (scaled, real) set so
//   500 pause                       at frame 500 the player paused; 620 resume: went on
//   steps 16667*3 16702 8333        the time step of every frame from the stage scene's first, in
//                                   whole microseconds (N*K: K frames of N), as the game stepped them
// and "end quit ..." when the player left the stage (or the game) before it was decided. Without
// steps a stage steps the loop's own time (a fixed 1/60 s in a replay).
#include "gameplay/common/Directions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ReplayRequest {
    enum class Kind { Turn, Skill, Pause, Resume };
    long frame = 0;
    Kind kind = Kind::Turn;
    Direction direction = Direction::None;  // for a turn
    bool operator==(const ReplayRequest&) const = default;
};

// How a stage ended: the things a replay must reproduce.
struct StageEnd {
    std::string result;  // "win", "loss", "timeout" or "quit"
    long frame = 0;      // the frame the stage was decided (for a loss: the leader's death)
    int kills = 0;
    int coins = 0;       // coins gathered in the stage
    int chain = 0;       // heroes in the chain at the end, leader included
    bool operator==(const StageEnd&) const = default;
};

// The state a run starts from: enough of the progress to play it again anywhere.
struct ReplayStart {
    int stage = 0;
    int leader = 0;
    int maxHeroes = 3;
    int coins = 0;
    int kills = 0;
    int bigCoin = 0;
    std::vector<int> chain;
    std::array<int, 7> support{1, 1, 1, 1, 1, 1, 1};
    std::array<int, 4> boosts{};
    struct Hero {
        int id = 0, level = 1, skill = 1, tier = 0;
        bool operator==(const Hero&) const = default;
    };
    std::vector<Hero> heroes;

    // From / into the game's state (GameManager, DataController::ListHeroInfo). Apply unlocks
    // exactly the heroes among `heroes` and locks every other one.
    static ReplayStart Capture();
    void Apply() const;
    bool operator==(const ReplayStart&) const = default;
};

struct ReplayStage {
    int stage = 0;
    std::vector<ReplayRequest> requests;
    std::optional<StageEnd> end;
    std::optional<uint64_t> seed;  // reseeds the random numbers just before the stage is built
    std::optional<std::array<double, 2>> clock;  // Time::time and Time::unscaledTime then
    std::vector<long> steps;       // each frame's time step in microseconds, from the stage's first
};

struct Replay {
    uint64_t seed = 0;
    ReplayStart start;
    std::vector<ReplayStage> stages;

    std::string ToText() const;
    // Parses a recording; on an error returns nothing and says where ("line 7: ...").
    static std::optional<Replay> Parse(const std::string& text, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

    // A frame's time step as a recording holds it: whole microseconds. Rounding a step with
    // Quantise before the game uses it makes the written number give back the identical float.
    static long StepMicros(float seconds);
    static float StepSeconds(long micros);
    static float Quantise(float seconds) { return StepSeconds(StepMicros(seconds)); }
};

std::string ToString(const StageEnd& end);
