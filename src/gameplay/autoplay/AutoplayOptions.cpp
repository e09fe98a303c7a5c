/*
 * Takes the options for autoplay, replays and the simulator out of the command line and leaves the
 * rest for the engine. Extract goes through the arguments once, filling an AutoplayOptions and
 * collecting what it does not consume, and then checks the combinations, which do not depend on
 * the order the options were given in. Number and StageRange do the strict parsing, and an error
 * text goes with each refusal.
 */
#include "gameplay/autoplay/AutoplayOptions.h"

#include "core/GameManager.h"
#include "gameplay/autoplay/Profile.h"

#include <fmt/format.h>

#include <charconv>

namespace {

// Accepts the text only if the whole of it is a number: "12" passes, while "12x", "+5", " 5" and
// an empty text do not. The target may have been written even when the result is false, as 12 is
// for "12x", so callers must check the result before using it.
template <class T> bool Number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "3" gives 3 to 3 and "2-5" gives 2 to 5. "5-2" is refused for its order, and "-3" because
// nothing stands before the dash.
bool StageRange(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!Number(text, first)) return false;
        last = first;
    } else if (!Number(text.substr(0, dash), first) || !Number(text.substr(dash + 1), last)) {
        return false;
    }
    return first >= 0 && last >= first && last <= GameManager::kLastStage;
}

}  // namespace

std::string AutoplayOptions::Help() {
    return R"(
Autoplay, replays and the balance simulator:
  --autoplay           the bot plays the stage (watch it in the window; with --headless it runs
                       as fast as the machine allows)
  --bot good|poor      the bot's strength (default good)
  --profile NAME       start the run from a made-up progress: fresh, mid or maxed (see
                       docs/BALANCE.md); without it the stored progress is played
  --stages A[-B]       start the run at stage A and stop after stage B
  --record FILE        write the run's steering requests and how each stage ended to FILE
  --replay FILE        play a recording again (its seed and start come with it) and check that
                       every stage ends the same: same kills, coins, chain and frame
  --run-report FILE    write the run's results per stage as JSON
  --soak N             play N stages in one process, cycling over every stage index and the
                       profiles of --profile (default all three), each from its profile's start
  --stage-seconds S    a stage not decided within S seconds of game time is a timeout (default 480)
  --journal            the run report also holds the stored keys at each stage's start
  --simulate           the balance simulator: plays --runs N runs per profile (default 20) from
                       the first of --stages (default 0-15), over --jobs N processes (default:
                       every core), each run seeded from --seed; --profile takes a list
                       (fresh,mid,maxed); writes --report FILE.json, FILE.csv and FILE.svg
)";
}

// On failure args is left as it was, because the remaining arguments are gathered in a separate
// list. When an option that takes a value is repeated, the last value wins.
std::optional<AutoplayOptions> AutoplayOptions::Extract(std::vector<std::string>& args, std::string& error) {
    AutoplayOptions o;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop index on to the value, so the loop does not see it as an option of its
        // own. The name in a stays bound to the option itself, which is why later messages can
        // still quote it. The value is taken as it stands, even if it begins with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = fmt::format("option {} needs a value (see --help)", a);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--autoplay") o.autoplay = true;
        else if (a == "--journal") o.journal = true;
        else if (a == "--simulate") o.simulate = true;
        else if (a == "--bot") {
            if (!value(v)) return std::nullopt;
            if (v == "good") o.bot = BotStrength::Good;
            else if (v == "poor") o.bot = BotStrength::Poor;
            else { error = fmt::format("--bot wants good or poor, not '{}'", v); return std::nullopt; }
        } else if (a == "--profile") {
            if (!value(o.profile)) return std::nullopt;
        } else if (a == "--stages") {
            if (!value(v)) return std::nullopt;
            if (!StageRange(v, o.firstStage, o.lastStage)) {
                error = fmt::format("--stages wants A or A-B within 0-{}, not '{}'", GameManager::kLastStage, v);
                return std::nullopt;
            }
        } else if (a == "--record") { if (!value(o.record)) return std::nullopt; }
        else if (a == "--replay") { if (!value(o.replay)) return std::nullopt; }
        else if (a == "--run-report") { if (!value(o.runReport)) return std::nullopt; }
        else if (a == "--report") { if (!value(o.report)) return std::nullopt; }
        else if (a == "--stage-seconds") {
            if (!value(v)) return std::nullopt;
            int seconds = 0;
            if (!Number(v, seconds) || seconds < 1) {
                error = fmt::format("--stage-seconds wants a whole number of seconds, not '{}'", v);
                return std::nullopt;
            }
            // The limit is kept in frames at 60 per second, so 480 seconds become 28800.
            o.stageTimeoutFrames = 60L * seconds;
        } else if (a == "--runs" || a == "--jobs" || a == "--soak") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            // --jobs accepts 0, while --runs and --soak need at least 1.
            if (!Number(v, n) || n < (a == "--jobs" ? 0 : 1)) {
                error = fmt::format("{} wants a whole number, not '{}'", a, v);
                return std::nullopt;
            }
            (a == "--runs" ? o.runs : a == "--jobs" ? o.jobs : o.soak) = n;
            // A soak is played by the bot, so it switches autoplay on by itself.
            if (a == "--soak") o.autoplay = true;
        } else {
            // The engine's: kept, and a few read on the way.
            if (a == "--seed" && i + 1 < args.size()) Number(args[i + 1], o.seed);
            if (a == "--data-dir" && i + 1 < args.size()) o.dataDir = args[i + 1];
            if (a == "--headless") o.headless = true;
            rest.push_back(a);
            continue;
        }
    }
    // Comes before the check of --autoplay with --replay: --soak has switched autoplay on, so a
    // soak with a replay would otherwise be refused with a message about an option the user never
    // gave.
    if (o.soak > 0 && (!o.record.empty() || !o.replay.empty())) {
        error = "--soak changes its start at every stage: it cannot be recorded or replayed";
        return std::nullopt;
    }
    // The simulator and the soak take a list such as "fresh,mid", which this check of a single
    // name would refuse. For a soak, Begin checks each name of the list.
    if (!o.simulate && o.soak == 0 && !o.profile.empty() && !Profile::Named(o.profile)) {
        error = fmt::format("--profile wants fresh, mid or maxed, not '{}'", o.profile);
        return std::nullopt;
    }
    if (o.autoplay && !o.replay.empty()) {
        error = "--autoplay and --replay both want to steer: choose one";
        return std::nullopt;
    }
    // Reached only when all checks have passed; from here on the caller's list holds just the
    // arguments not consumed above.
    args = std::move(rest);
    return o;
}
