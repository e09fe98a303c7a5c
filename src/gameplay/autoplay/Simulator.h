#pragma once
// The balance simulator (`herochain --simulate …`): plays `runs` whole runs for each profile, each
// in its own headless process of the game itself (`--autoplay --run-report`), at most `jobs` at a
// time, and gathers their reports into a BalanceReport (JSON, CSV and SVG beside it). A run's seed
// is made from --seed, the profile and the run's number only, so the figures do not depend on how
// many processes share the work. A progress bar shows on the terminal.
#include "gameplay/autoplay/AutoplayOptions.h"

#include <string>

class Simulator {
public:
    // The exit code: 0 when every run reported, 1 when some did not (their logs are kept), 2 for
    // bad options.
    static int Run(const AutoplayOptions& options, const std::string& self);
    // The seed of run `run` of profile number `profile`.
    static uint64_t RunSeed(uint64_t seed, int profile, int run);
};
