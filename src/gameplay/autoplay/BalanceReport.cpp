/*
 * Gathers the stage results of many runs into one tally per profile and stage, and renders that
 * tally as JSON, CSV or an SVG plot. Adding a run only raises counters and sums and stores the
 * clear times of won stages; rates, means and quantiles are worked out each time an output is
 * written. The writers leave the tally unchanged, so they can be called in any order, also between
 * two added runs. Profiles and stages sit in ordered maps, so the output is sorted by name and
 * index whatever order the runs arrived in.
 */
#include "gameplay/autoplay/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// The plot's colours by profile (others take the last).
const char* ColourOf(const std::string& profile) {
    if (profile == "fresh") return "#2e9e5b";
    if (profile == "mid") return "#e08a1e";
    if (profile == "maxed") return "#7a3fc4";
    return "#3a6fd8";
}

// A point with exactly this many attempts is already drawn solid; the legend prints the same
// constant, so plot and legend stay in step.
constexpr int kFewAttempts = 5;

// The zero case avoids a division by zero. AddRun counts an attempt as soon as it makes a stage
// entry, so entries made there have at least one.
double PerAttempt(double sum, int attempts) { return attempts > 0 ? sum / attempts : 0.0; }

}  // namespace

// Takes the values by copy because it sorts them, which leaves the caller's clearSeconds in the
// order the runs were added.
float BalanceReport::Quantile(std::vector<float> values, float q) {
    if (values.empty()) return 0.f;
    std::sort(values.begin(), values.end());
    // The rank counts from 1: of four values, q = 0.5 gives rank 2, the lower of the middle two
    // with no averaging, and q = 0.9 gives ceil(3.6) = 4, the largest. The lower clamp below
    // matters for q = 0, where rank 0 less one would wrap around as an unsigned index.
    const size_t rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.f, 1.f) * static_cast<float>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void BalanceReport::AddRun(const std::string& profile, const platform::Json& run) {
    ProfileRuns& p = profiles_[profile];
    ++p.runs;
    // The run is counted before this check, so a report without a stage list still weighs in every
    // "reached" share of its profile.
    if (!run.contains("stages") || !run["stages"].is_array()) return;
    for (const platform::Json& s : run["stages"]) {
        // The entry is made on first sight; a result without a stage number is booked under stage
        // 0.
        Stage& st = p.stages[s.value("stage", 0)];
        ++st.attempts;
        const std::string result = s.value("result", "");
        // Exactly one branch is taken per attempt, so wins, timeouts and the three losses add up
        // to attempts. Whatever is neither a win nor a timeout is a loss, and a loss with another
        // cause or none is booked to the enemy.
        if (result == "win") {
            ++st.wins;
            // Only wins add a time, so clearSeconds holds as many values as wins counts; ToSvg
            // relies on this when it takes wins > 0 to mean that a median exists.
            st.clearSeconds.push_back(s.value("seconds", 0.f));
        } else if (result == "timeout") {
            ++st.timeouts;
        } else if (s.value("cause", "") == "wall") {
            ++st.lossWall;
        } else if (s.value("cause", "") == "hits") {
            ++st.lossHits;
        } else {
            ++st.lossEnemy;
        }
        st.kills += s.value("kills", 0);
        st.coins += s.value("coins", 0);
        st.lostEnemy += s.value("heroesLostEnemy", 0);
        st.lostTail += s.value("heroesLostTail", 0);
        st.powerUps += s.value("powerUps", 0);
    }
}

// A failed run raises both counters, so runs is the total and failed a part of it. No stage is
// touched.
void BalanceReport::AddFailedRun(const std::string& profile) {
    ProfileRuns& p = profiles_[profile];
    ++p.runs;
    ++p.failed;
}

platform::Json BalanceReport::ToJson(const platform::Json& settings) const {
    // The settings become the top-level keys of the result; a "profiles" key among them would be
    // replaced.
    platform::Json out = settings;
    out["profiles"] = platform::Json::object();
    for (const auto& [name, p] : profiles_) {
        platform::Json prof;
        prof["runs"] = p.runs;
        prof["failedRuns"] = p.failed;
        // Set before the loop so that a profile with nothing but failed runs still gets an empty
        // array.
        prof["stages"] = platform::Json::array();
        for (const auto& [index, s] : p.stages) {
            platform::Json st;
            st["stage"] = index;
            st["attempts"] = s.attempts;
            // Failed runs stay in the divisor: with 20 runs, 2 of them failed, and 9 attempts at a
            // stage, this is 9 / 20 = 0.45. It is a share only while a run lists each stage at
            // most once.
            st["reached"] = p.runs > 0 ? static_cast<double>(s.attempts) / p.runs : 0.0;
            st["wins"] = s.wins;
            st["winRate"] = s.attempts > 0 ? static_cast<double>(s.wins) / s.attempts : 0.0;
            st["clearSecondsMedian"] = Quantile(s.clearSeconds, 0.5f);
            st["clearSecondsP90"] = Quantile(s.clearSeconds, 0.9f);
            st["kills"] = PerAttempt(s.kills, s.attempts);
            st["coins"] = PerAttempt(s.coins, s.attempts);
            st["heroesLost"] = PerAttempt(s.lostEnemy + s.lostTail, s.attempts);
            st["heroesLostToEnemies"] = PerAttempt(s.lostEnemy, s.attempts);
            st["heroesLostToOwnTail"] = PerAttempt(s.lostTail, s.attempts);
            st["powerUps"] = PerAttempt(s.powerUps, s.attempts);
            st["deaths"] = {{"wall", s.lossWall}, {"enemy", s.lossEnemy}, {"hits", s.lossHits}, {"timeout", s.timeouts}};
            prof["stages"].push_back(st);
        }
        out["profiles"][name] = prof;
    }
    return out;
}

// The header's column order must match the order of the format arguments below. A profile without
// stage results gets no row, and failed runs do not show here.
std::string BalanceReport::ToCsv() const {
    std::string out =
        "profile,stage,attempts,wins,winRate,clearSecondsMedian,clearSecondsP90,kills,coins,heroesLostToEnemies,"
        "heroesLostToOwnTail,powerUps,deathsWall,deathsEnemy,deathsHits,timeouts\n";
    for (const auto& [name, p] : profiles_)
        for (const auto& [index, s] : p.stages)
            out += fmt::format("{},{},{},{},{:.3f},{:.1f},{:.1f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{},{},{},{}\n", name, index,
                               s.attempts, s.wins, s.attempts > 0 ? static_cast<double>(s.wins) / s.attempts : 0.0,
                               Quantile(s.clearSeconds, 0.5f), Quantile(s.clearSeconds, 0.9f),
                               PerAttempt(s.kills, s.attempts), PerAttempt(s.coins, s.attempts),
                               PerAttempt(s.lostEnemy, s.attempts), PerAttempt(s.lostTail, s.attempts),
                               PerAttempt(s.powerUps, s.attempts), s.lossWall, s.lossEnemy, s.lossHits, s.timeouts);
    return out;
}

std::string BalanceReport::ToSvg(int firstStage, int lastStage) const {
    // Two panels side by side: win rate (0 … 1) and median clear time (0 … the longest) by stage.
    constexpr int kW = 1000, kH = 450, kPanelW = 420, kPanelH = 300, kTop = 60, kLeft[] = {70, 570};
    // At least 1, since x() divides by it; a single stage then lands on the panel's left edge.
    const int span = std::max(1, lastStage - firstStage);
    // The time axis covers at least a minute, which also keeps the divisor above zero when no
    // stage was won. The search covers all tallied stages, so the scale does not depend on the
    // range drawn.
    float longest = 60.f;
    for (const auto& [name, p] : profiles_)
        for (const auto& [index, s] : p.stages) longest = std::max(longest, Quantile(s.clearSeconds, 0.5f));
    // Rounding up to whole minutes puts the four grid intervals on multiples of 15 seconds: a
    // longest median of 130 becomes 180, labelled 0, 45, 90, 135 and 180.
    longest = std::ceil(longest / 60.f) * 60.f;
    // For stages 1 to 11 the span is 10, so stage 6 in the left panel lies at 70 + 5 * 420 / 10 =
    // 280.
    auto x = [&](int panel, int stage) { return kLeft[panel] + static_cast<double>(stage - firstStage) * kPanelW / span; };
    // SVG's y axis points down, so the share is subtracted: 1 lies at 60, the panel's top, and 0
    // at 360, its bottom.
    auto y = [&](double v) { return kTop + kPanelH - v * kPanelH; };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" "
        "font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fdfcf8\"/>\n",
        kW, kH, kW, kH);
    const char* titles[] = {"Win rate by stage", "Median clear time by stage (s)"};
    for (int panel = 0; panel < 2; ++panel) {
        const int left = kLeft[panel];
        svg += fmt::format("<text x=\"{}\" y=\"30\" font-size=\"16\" font-weight=\"bold\">{}</text>\n", left, titles[panel]);
        svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#999\"/>\n", left, kTop,
                           kPanelW, kPanelH);
        for (int i = 0; i <= 4; ++i) {
            const double v = i / 4.0;
            const std::string label = panel == 0 ? fmt::format("{:.2f}", v) : fmt::format("{:.0f}", v * longest);
            svg += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#e4e0d8\"/>\n", left, y(v),
                               left + kPanelW, y(v));
            svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", left - 6, y(v) + 4, label);
        }
        for (int s = firstStage; s <= lastStage; ++s)
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", x(panel, s),
                               kTop + kPanelH + 18, s);
        svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">stage</text>\n", left + kPanelW / 2,
                           kTop + kPanelH + 38);
        for (const auto& [name, p] : profiles_) {
            // Kept apart so that the circles can follow the line in the output: SVG paints later
            // elements on top, and a hollow circle's background-coloured fill has to cover the
            // line beneath it.
            std::string points, dots;
            for (const auto& [index, s] : p.stages) {
                if (index < firstStage || index > lastStage || s.attempts == 0) continue;
                // A stage without a win has no clear time; the -1 marks it to be skipped in the
                // right panel, where the line then joins its neighbours directly. In the left
                // panel the same stage is drawn at 0.
                const double v = panel == 0 ? static_cast<double>(s.wins) / s.attempts
                                            : (s.wins > 0 ? Quantile(s.clearSeconds, 0.5f) / longest : -1.0);
                if (v < 0) continue;
                points += fmt::format("{:.1f},{:.1f} ", x(panel, index), y(v));
                // Few attempts make a shaky figure: such points are drawn hollow.
                const bool few = s.attempts < kFewAttempts;
                dots += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{}\" fill=\"{}\" stroke=\"{}\" stroke-width=\"2\"/>\n",
                                   x(panel, index), y(v), few ? 4.5 : 3.5, few ? "#fdfcf8" : ColourOf(name), ColourOf(name));
            }
            if (!points.empty())
                svg += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2.5\"/>\n", points,
                                   ColourOf(name));
            svg += dots;
        }
    }
    int row = 0;
    for (const auto& [name, p] : profiles_) {
        // Legend slots are 160 units wide: 70, 230, 390 and so on, in the profiles' map order.
        const int lx = 70 + row * 160;
        svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"18\" height=\"6\" fill=\"{}\"/>\n", lx, kH - 20, ColourOf(name));
        svg += fmt::format("<text x=\"{}\" y=\"{}\">{} ({} runs)</text>\n", lx + 24, kH - 13, name, p.runs);
        ++row;
    }
    // After the loop row equals the number of profiles, so this key takes the next free slot, at
    // 550 after three profiles. The 9 centres the circle where the other entries have their
    // 18-unit swatch.
    svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"4.5\" fill=\"#fdfcf8\" stroke=\"#777\" stroke-width=\"2\"/>\n"
                       "<text x=\"{}\" y=\"{}\">fewer than {} attempts</text>\n",
                       70 + row * 160 + 9, kH - 17, 70 + row * 160 + 24, kH - 13, kFewAttempts);
    svg += "</svg>\n";
    return svg;
}
