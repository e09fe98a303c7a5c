/*
 * Plays the balance runs in child processes of the game and merges their results into one report.
 * Run checks the options, empties a work folder and lists one Task per profile and run number. Its
 * main loop then starts children until the job limit is reached and waits for one to end. Its
 * finish lambda reads that child's run.json, adds it to the BalanceReport or counts it as failed,
 * and moves the progress display on. Once no task is left, the JSON, CSV and SVG are written, and
 * the work folder goes only if no run failed.
 */
#include "gameplay/autoplay/Simulator.h"

#include "gameplay/autoplay/BalanceReport.h"
#include "gameplay/autoplay/Profile.h"
#include "platform/util/ChildProcess.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Wall time after which a run counts as hung: a whole run of 16 stages at their 8-minute limit is
// under a minute in a release build, a few in a sanitizer build.
constexpr int kRunLimitSeconds = 900;

// One run to play. profileIndex is the place in the list as typed and goes into RunSeed, so "mid"
// alone (index 0) gets other seeds than "mid" in "fresh,mid" (index 1).
struct Task {
    std::string profile;
    int profileIndex = 0;
    int run = 0;
    fs::path folder;
};

// Splits at commas and drops empty items: "fresh,,mid," gives "fresh" and "mid". Spaces are kept
// as part of an item.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

void Progress(int done, int total, double seconds, int failed) {
    constexpr int kWidth = 32;
    // Integer division rounds the filled part down: 5 of 20 runs give 5 * 32 / 20 = 8 marks. With
    // no runs the bar is full, which also avoids dividing by zero.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    // The leading carriage return draws over the previous line, so whoever wants separate lines
    // has to add the newline.
    std::fprintf(stderr, "\r[%s] %d/%d runs  %.1f s  %.2f runs/s%s", bar.c_str(), done, total, seconds,
                 seconds > 0 ? done / seconds : 0.0, failed ? fmt::format("  {} failed", failed).c_str() : "");
    std::fflush(stderr);
}

// Replaces what the file held before. A file that cannot be opened leaves the stream failed, so
// the result is false.
bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Depends on its three arguments alone, so finish can work out a run's seed again for the failure
// message and get the one the child was given. The unsigned arithmetic wraps around by design.
uint64_t Simulator::RunSeed(uint64_t seed, int profile, int run) {
    // splitmix64 of the three: neighbouring runs get unrelated seeds, never 0 (0 means the clock).
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(profile) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(run) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The mask clears the top bits, so the seed also fits a signed 64-bit number; setting the
    // lowest bit makes it odd and therefore never 0.
    return (z & 0x7FFFFFFFFFFFull) | 1;
}

int Simulator::Run(const AutoplayOptions& options, const std::string& self) {
    std::vector<std::string> profiles = SplitList(options.profile.empty() ? "fresh,mid,maxed" : options.profile);
    for (const std::string& p : profiles)
        if (!Profile::Named(p)) {
            std::fprintf(stderr, "herochain: --profile wants fresh, mid or maxed (comma-separated), not '%s'\n", p.c_str());
            return 2;
        }
    if (options.report.empty()) {
        std::fprintf(stderr, "herochain: --simulate needs --report FILE.json\n");
        return 2;
    }
    // A negative stage number means not given; without limits the runs cover stages 0 to 15. A
    // seed of 0 becomes 1, so a simulation without a seed can be repeated.
    const int first = options.firstStage >= 0 ? options.firstStage : 0;
    const int last = options.lastStage >= 0 ? options.lastStage : 15;
    const uint64_t seed = options.seed ? options.seed : 1;
    int jobs = options.jobs;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed or
    // the loop below would never start a run.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    // Absolute paths, because they are handed to other processes. Without a data folder,
    // "out.json" gets the work folder "out.json.runs" beside it.
    const fs::path report = fs::absolute(options.report);
    const fs::path work = options.dataDir.empty() ? fs::path(report.string() + ".runs") : fs::absolute(options.dataDir);
    std::error_code ec;
    // Starts from an empty folder, so a run.json left by an earlier simulation cannot be taken for
    // a new result. The next call sets ec afresh, so only a failure to create the folder stops the
    // simulation.
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "herochain: cannot make the work folder %s: %s\n", work.string().c_str(), ec.message().c_str());
        return 2;
    }

    // Filled completely before the loop starts: running holds indices into it, and the references
    // to its items must stay valid.
    std::vector<Task> tasks;
    for (size_t p = 0; p < profiles.size(); ++p)
        for (int r = 0; r < options.runs; ++r)
            tasks.push_back({profiles[p], static_cast<int>(p), r, work / fmt::format("{}-{:04}", profiles[p], r)});

    BalanceReport gathered;
    std::map<int, size_t> running;  // pid → task
    std::map<int, std::chrono::steady_clock::time_point> startedAt;
    size_t next = 0;
    int done = 0, failed = 0;
    std::vector<std::string> failures;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    const bool bar = platform::ChildProcess::ErrorsToTerminal();
    int lastShown = -1;

    // Books one ended run, whether it played or could not even be started. Called once per task,
    // so done reaches the number of tasks at the end.
    auto finish = [&](const Task& t, int exitCode) {
        ++done;
        std::string error;
        std::optional<platform::Json> run;
        std::ifstream in(t.folder / "run.json", std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            run = platform::JsonParse(text.str(), &error);
        }
        // Both are required: a non-zero exit code fails the run even if its report can be read,
        // and so does a missing or unreadable report after exit code 0.
        if (exitCode != 0 || !run) {
            ++failed;
            gathered.AddFailedRun(t.profile);
            failures.push_back(fmt::format("{} run {} (seed {}): exit code {}, log in {}", t.profile, t.run,
                                           RunSeed(seed, t.profileIndex, t.run), exitCode, t.folder.string()));
        } else {
            // The figures are now in the report, so the folder can go; failed runs keep theirs for
            // the log named in the message.
            gathered.AddRun(t.profile, *run);
            fs::remove_all(t.folder, ec);
        }
        const int percent = static_cast<int>(done * 100 / std::max<size_t>(1, tasks.size()));
        // On a terminal the bar is redrawn after each run. Elsewhere a line is written only when
        // another ten percent is entered: with 40 runs the first comes at the fourth (10%), not at
        // the first (2%).
        if (bar || percent / 10 != lastShown / 10 || done == static_cast<int>(tasks.size())) {
            Progress(done, static_cast<int>(tasks.size()), elapsed(), failed);
            if (!bar) std::fputc('\n', stderr);
            lastShown = percent;
        }
    };

    // Goes on until no task waits and no child runs. Each pass first fills the free places, then
    // handles at most one ended child.
    while (next < tasks.size() || !running.empty()) {
        while (next < tasks.size() && static_cast<int>(running.size()) < jobs) {
            const Task& t = tasks[next];
            fs::create_directories(t.folder, ec);
            // Data folder, report and output all lie in the run's own folder, so children playing
            // side by side do not write to each other's files.
            std::vector<std::string> args{"--headless",  "--autoplay", "--bot",       options.bot == BotStrength::Good ? "good" : "poor",
                                          "--profile",   t.profile,    "--stages",    fmt::format("{}-{}", first, last),
                                          "--seed",      std::to_string(RunSeed(seed, t.profileIndex, t.run)),
                                          "--data-dir",  (t.folder / "data").string(),
                                          "--run-report", (t.folder / "run.json").string()};
            auto pid = platform::ChildProcess::Start(self, args, (t.folder / "output.txt").string());
            if (!pid) {
                std::fprintf(stderr, "herochain: could not start %s\n", self.c_str());
                // There is no process to wait for, so the task is booked as failed here; 255
                // stands in for the exit code.
                finish(t, 255);
            } else {
                running[*pid] = next;
                startedAt[*pid] = std::chrono::steady_clock::now();
            }
            ++next;
        }
        // Happens when none of the children could be started; there is nothing to wait for.
        if (running.empty()) continue;
        auto ended = platform::ChildProcess::WaitAny(1.0);
        if (!ended) {
            // A run that is still going after kRunLimit seconds of wall time hangs: it is ended and
            // counted as failed (its folder and output are kept).
            const auto now = std::chrono::steady_clock::now();
            // Looked at only in passes where no child ended. A killed child stays in running, so
            // it keeps its place until WaitAny reports it and finish books it.
            for (auto& [pid, index] : running)
                if (now - startedAt[pid] > std::chrono::seconds(kRunLimitSeconds)) {
                    platform::ChildProcess::Kill(pid);
                    // A start time in the future makes the time spent negative, so the following
                    // passes do not kill the same process again.
                    startedAt[pid] = now + std::chrono::hours(1);  // killed once
                }
            continue;
        }
        startedAt.erase(ended->pid);
        auto it = running.find(ended->pid);
        // A process that is not one of the runs above is ignored.
        if (it == running.end()) continue;
        const size_t index = it->second;
        running.erase(it);
        finish(tasks[index], ended->exitCode);
    }
    if (bar) std::fputc('\n', stderr);
    const double seconds = elapsed();

    int stagesPlayed = 0;
    for (const auto& [name, p] : gathered.profiles())
        for (const auto& [index, s] : p.stages) stagesPlayed += s.attempts;
    platform::Json settings;
    settings["bot"] = options.bot == BotStrength::Good ? "good" : "poor";
    settings["seed"] = seed;
    settings["runsPerProfile"] = options.runs;
    settings["stages"] = {first, last};
    settings["jobs"] = jobs;
    settings["wallSeconds"] = seconds;
    settings["stagesPlayed"] = stagesPlayed;
    settings["stagesPerSecond"] = seconds > 0 ? stagesPlayed / seconds : 0.0;
    fs::create_directories(report.parent_path(), ec);
    fs::path csv = report, svg = report;
    // The two other files take the report's name: "out.json" gives "out.csv" and "out.svg". The
    // writes are chained, so the first that fails skips the rest.
    csv.replace_extension(".csv");
    svg.replace_extension(".svg");
    const bool written = WriteFile(report, gathered.ToJson(settings).dump(2) + "\n") && WriteFile(csv, gathered.ToCsv()) &&
                         WriteFile(svg, gathered.ToSvg(first, last));
    if (!written) {
        std::fprintf(stderr, "herochain: the report could not be written to %s\n", report.string().c_str());
        return 1;
    }
    std::fprintf(stderr, "%d stages in %d runs over %d processes in %.1f s (%.1f stages/s); report %s (+ .csv, .svg)\n",
                 stagesPlayed, static_cast<int>(tasks.size()), jobs, seconds, seconds > 0 ? stagesPlayed / seconds : 0.0,
                 report.string().c_str());
    for (const std::string& f : failures) std::fprintf(stderr, "failed: %s\n", f.c_str());
    // With failures the work folder stays, since the messages just printed point to logs inside
    // it.
    if (failures.empty()) fs::remove_all(work, ec);
    return failures.empty() ? 0 : 1;
}
