// The simulator's figures from the runs' reports: win rate per attempt, clear times of the won
// attempts only, causes of the losses, and a run that failed counted as such (not as a loss).
#include "gameplay/autoplay/BalanceReport.h"
#include "gameplay/autoplay/Simulator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

platform::Json Stage(int stage, const std::string& result, float seconds, const std::string& cause = "") {
    return {{"stage", stage}, {"result", result}, {"seconds", seconds}, {"kills", 10}, {"coins", 4},
            {"heroesLostEnemy", 1}, {"heroesLostTail", 0}, {"powerUps", 2}, {"cause", cause}};
}

TEST(BalanceReport, QuantilesByNearestRank) {
    struct Case {
        std::vector<float> values;
        float q, expected;
    };
    // The rank is q times the count, rounded up, in sorted order: {4, 1, 3, 2} at 0.5 gives rank
    // 2, so 2, and ten values at 0.9 give the ninth. No values give 0, and q = 0 still gives the
    // smallest value.
    for (const Case& c : {Case{{}, 0.5f, 0.f}, Case{{7.f}, 0.9f, 7.f}, Case{{4.f, 1.f, 3.f, 2.f}, 0.5f, 2.f},
                          Case{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.9f, 9.f}, Case{{1, 2, 3}, 1.f, 3.f}, Case{{1, 2, 3}, 0.f, 1.f}})
        EXPECT_EQ(BalanceReport::Quantile(c.values, c.q), c.expected);
}

TEST(BalanceReport, GathersRunsPerProfileAndStage) {
    BalanceReport report;
    report.AddRun("fresh", {{"stages", {Stage(0, "win", 60.f), Stage(1, "loss", 30.f, "wall")}}});
    report.AddRun("fresh", {{"stages", {Stage(0, "win", 80.f), Stage(1, "win", 90.f), Stage(2, "timeout", 480.f)}}});
    report.AddRun("fresh", {{"stages", {Stage(0, "loss", 20.f, "enemy")}}});
    report.AddRun("fresh", {{"stages", {Stage(0, "loss", 25.f, "hits")}}});
    report.AddFailedRun("fresh");
    const platform::Json json = report.ToJson({{"bot", "good"}});
    const platform::Json& fresh = json["profiles"]["fresh"];
    EXPECT_EQ(fresh["runs"], 5);
    EXPECT_EQ(fresh["failedRuns"], 1);
    const platform::Json& s0 = fresh["stages"][0];
    EXPECT_EQ(s0["attempts"], 4);
    EXPECT_DOUBLE_EQ(s0["winRate"].get<double>(), 0.5);
    // The wins took 60 s and 80 s; the nearest rank at one half is the first of the two, so the
    // median is 60 and not their mean of 70.
    EXPECT_EQ(s0["clearSecondsMedian"], 60.f);  // the loss's 20 s is not a clear time
    EXPECT_EQ(s0["deaths"]["enemy"], 1);
    EXPECT_EQ(s0["deaths"]["hits"], 1);
    const platform::Json& s1 = fresh["stages"][1];
    EXPECT_EQ(s1["deaths"]["wall"], 1);
    // Two of the five runs got to stage 1. The failed run counts in the divisor; without it the
    // share would be 0.5.
    EXPECT_DOUBLE_EQ(s1["reached"].get<double>(), 0.4);
    // This entry came with an empty cause, so the loss is filed under its result instead.
    EXPECT_EQ(fresh["stages"][2]["deaths"]["timeout"], 1);
    EXPECT_DOUBLE_EQ(s0["powerUps"].get<double>(), 2.0);
    EXPECT_EQ(json["bot"], "good");
    // One CSV row per profile and stage, after the header.
    const std::string csv = report.ToCsv();
    // The header and the rows for stages 0, 1 and 2 each end in a newline, which makes four.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
    EXPECT_NE(report.ToSvg(0, 15).find("<polyline"), std::string::npos);
}

TEST(Simulator, RunSeedsAreDistinctAndNeverZero) {
    std::set<uint64_t> seen;
    for (int profile = 0; profile < 3; ++profile)
        for (int run = 0; run < 200; ++run) {
            const uint64_t s = Simulator::RunSeed(5, profile, run);
            EXPECT_NE(s, 0u);
            seen.insert(s);
        }
    // Three profiles of 200 runs each: a seed met twice would leave the set smaller than 600.
    EXPECT_EQ(seen.size(), 600u);
    EXPECT_EQ(Simulator::RunSeed(5, 1, 7), Simulator::RunSeed(5, 1, 7));
}

}  // namespace
