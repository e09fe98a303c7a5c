#pragma once
// The game's own command-line options for autoplay, recording, replays and the balance simulator.
// The app takes them out of the command line before the engine's options are read (the engine
// knows nothing of bots), and hands the rest on.
//
//   --autoplay               the bot plays (in the window, or headless with --headless)
//   --bot good|poor          the bot's strength (default good)
//   --profile NAME           fresh, mid or maxed: the progress the run starts from (default: the
//                            stored progress, as it is)
//   --stages A[-B]           the run starts at stage A and ends after stage B (default: the
//                            stored stage, to the last)
//   --record FILE            write the run's steering requests and stage ends to FILE
//   --replay FILE            play FILE's requests again (its seed and start state included) and
//                            check that every stage ends the same (exit code 1 when one does not)
//   --run-report FILE        write the run's stage results as JSON (the simulator's children)
//   --soak N                 play N stages in one process, cycling over every stage index and
//                            profile (each stage from its profile's start), for the soak
//   --stage-seconds S        a stage not decided within S seconds of game time ends as a timeout
//   --journal                the run report also holds the stored keys at each stage's start
//   --simulate               the balance simulator: --runs N, --report FILE.json, --jobs N, and
//                            --stages, --profile (a comma-separated list), --bot, --seed, --data-dir
#include "gameplay/autoplay/BotBrain.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AutoplayOptions {
    bool autoplay = false;
    bool simulate = false;
    BotStrength bot = BotStrength::Good;
    std::string profile;        // one name; for the simulator a comma-separated list
    int firstStage = -1;        // -1: the stored stage
    int lastStage = -1;         // -1: the last stage
    std::string record;
    std::string replay;
    std::string runReport;
    int runs = 20;
    std::string report;
    int jobs = 0;               // 0: every core
    long stageTimeoutFrames = 60L * 60 * 8;  // a stage not decided in 8 minutes counts as a timeout
    int soak = 0;               // > 0: stages to play in the soak's cycle
    bool journal = false;       // the run report holds the stored keys at each stage's start
    // Read, not taken: the engine's --seed, --data-dir and --headless.
    uint64_t seed = 0;
    std::string dataDir;
    bool headless = false;

    // Any of the game's play modes: a bot or a replay steers.
    bool plays() const { return autoplay || !replay.empty(); }

    // Takes the options above out of `args` (the engine's own stay). Nothing on a bad one, with
    // `error` naming it.
    static std::optional<AutoplayOptions> Extract(std::vector<std::string>& args, std::string& error);
    static std::string Help();
};
