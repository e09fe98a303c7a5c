// A recorded run of the real game replays to the same end, stage by stage (kills, coins, chain,
// the frame the stage was decided), in another process and data folder; a recording whose requests
// were changed is caught (exit code 1, naming the stage); a file that is no recording is refused
// before anything runs (exit code 2, naming the line). And the balance simulator gives the same
// figures for the same seed whether one process or four share the runs.
//
//   smoke_replay_roundtrip <herochain> <work folder>
#include "platform/storage/Json.h"
#include "platform/util/ChildProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int failures = 0;
void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Run(const std::string& game, const std::vector<std::string>& args, const fs::path& output) {
    auto pid = platform::ChildProcess::Start(game, args, output.string());
    if (!pid) return -1;
    auto ended = platform::ChildProcess::WaitAny();
    return ended ? ended->exitCode : -1;
}

// The stage ends of a run report: what a replay must reproduce.
std::vector<std::string> Ends(const fs::path& report) {
    std::vector<std::string> out;
    auto json = platform::JsonParse(Read(report));
    if (!json || !json->contains("stages")) return out;
    for (const auto& s : (*json)["stages"])
        out.push_back(s["result"].get<std::string>() + " frame " + std::to_string(s["frame"].get<long>()) + " kills " +
                      std::to_string(s["kills"].get<int>()) + " coins " + std::to_string(s["coins"].get<int>()) +
                      " chain " + std::to_string(s["chain"].get<int>()));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <herochain> <work folder>\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1];
    const fs::path work = argv[2];
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path recording = work / "run.txt";

    // Record: the good bot plays stages 2 to 4 from the mid profile.
    int code = Run(game, {"--headless", "--autoplay", "--profile", "mid", "--stages", "2-4", "--seed", "11", "--data-dir",
                          (work / "a").string(), "--record", recording.string(), "--run-report", (work / "a.json").string()},
                   work / "a.out");
    Check(code == 0, "the recorded run exits 0 (got " + std::to_string(code) + ")");
    const std::vector<std::string> recorded = Ends(work / "a.json");
    Check(!recorded.empty(), "the recorded run reports its stages");
    const std::string text = Read(recording);
    Check(text.find("herochain-replay 1") == 0 && text.find("\nend ") != std::string::npos,
          "the recording holds its stages' ends");

    // Replay in a fresh folder: the recording brings its seed and start.
    code = Run(game, {"--headless", "--replay", recording.string(), "--data-dir", (work / "b").string(), "--run-report",
                      (work / "b.json").string()},
               work / "b.out");
    Check(code == 0, "the replay exits 0 (got " + std::to_string(code) + "); see " + (work / "b.out").string());
    Check(Ends(work / "b.json") == recorded, "the replay ends every stage as recorded");
    Check(Read(work / "b.out").find("every stage ended as recorded") != std::string::npos, "the replay says it matched");

    // A changed recording: the first turn a quarter of a second later.
    std::istringstream lines(text);
    std::string changed, line;
    bool moved = false;
    while (std::getline(lines, line)) {
        if (!moved && line.find(" turn ") != std::string::npos) {
            const long frame = std::stol(line.substr(0, line.find(' ')));
            line = std::to_string(frame + 15) + line.substr(line.find(' '));
            moved = true;
        }
        changed += line + "\n";
    }
    std::ofstream(work / "changed.txt", std::ios::binary) << changed;
    code = Run(game, {"--headless", "--replay", (work / "changed.txt").string(), "--data-dir", (work / "c").string()},
               work / "c.out");
    Check(moved && code == 1, "a changed recording fails its replay with exit code 1 (got " + std::to_string(code) + ")");
    Check(Read(work / "c.out").find("but the recording says") != std::string::npos, "the failure names how the stage differed");

    std::ofstream(work / "not-a-replay.txt", std::ios::binary) << "seed 4\nstage 0\n";
    code = Run(game, {"--headless", "--replay", (work / "not-a-replay.txt").string(), "--data-dir", (work / "d").string()},
               work / "d.out");
    Check(code == 2 && Read(work / "d.out").find("line 1") != std::string::npos, "a file that is no recording is refused at line 1");

    // The simulator: the same seed, one process or four, the same figures.
    auto simulate = [&](const std::string& jobs, const std::string& name) {
        int c = Run(game, {"--simulate", "--runs", "3", "--stages", "0-2", "--profile", "fresh,mid", "--seed", "5", "--jobs",
                           jobs, "--report", (work / (name + ".json")).string()},
                    work / (name + ".out"));
        Check(c == 0, "the simulator with --jobs " + jobs + " exits 0 (got " + std::to_string(c) + ")");
        auto json = platform::JsonParse(Read(work / (name + ".json")));
        return json && json->contains("profiles") ? (*json)["profiles"].dump() : std::string();
    };
    const std::string one = simulate("1", "sim1"), four = simulate("4", "sim4");
    Check(!one.empty() && one == four, "the simulator's figures do not depend on --jobs");
    Check(fs::exists(work / "sim1.csv") && Read(work / "sim1.svg").find("<svg") == 0, "the report has its CSV and SVG");

    if (failures == 0) std::printf("replays and the simulator hold\n");
    return failures == 0 ? 0 : 1;
}
