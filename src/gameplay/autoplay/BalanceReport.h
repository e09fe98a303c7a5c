#pragma once
// The balance simulator's figures: the stage results of many runs, gathered per profile and stage,
// written as JSON, as CSV (one row per profile and stage) and as an SVG plot of the difficulty
// curve (win rate and median clear time by stage, one line per profile).
//
// Per stage: attempts (runs that reached it), wins, winRate = wins / attempts, the median and 90th
// percentile of the clear time (won attempts, seconds of game time), and the means per attempt of
// kills, coins, heroes lost (to enemies and to the leader's own bite) and power-ups taken; how the
// runs that ended there ended (a loss at a wall, touching an enemy, worn down by hits; a timeout).
#include "platform/storage/Json.h"

#include <map>
#include <string>
#include <vector>

class BalanceReport {
public:
    struct Stage {
        int attempts = 0, wins = 0, lossWall = 0, lossEnemy = 0, lossHits = 0, timeouts = 0;
        std::vector<float> clearSeconds;
        double kills = 0, coins = 0, lostEnemy = 0, lostTail = 0, powerUps = 0;  // sums
    };
    struct ProfileRuns {
        int runs = 0;
        int failed = 0;  // runs that crashed or wrote no report
        std::map<int, Stage> stages;
    };

    // One run's report (the JSON an autoplayed run writes with --run-report).
    void AddRun(const std::string& profile, const platform::Json& run);
    void AddFailedRun(const std::string& profile);

    platform::Json ToJson(const platform::Json& settings) const;
    std::string ToCsv() const;
    std::string ToSvg(int firstStage, int lastStage) const;

    const std::map<std::string, ProfileRuns>& profiles() const { return profiles_; }

    // The q-quantile (0 … 1) of values, by the nearest rank; 0 for none.
    static float Quantile(std::vector<float> values, float q);

private:
    std::map<std::string, ProfileRuns> profiles_;
};
