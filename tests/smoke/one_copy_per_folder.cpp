// Two copies of the real game on one data folder. The second must be refused with exit code 5, say
// why on stderr (headless) or on its screen (with a window, offscreen here; the picture stays in
// the work folder), and leave the folder exactly as it was (not even a log line). A copy killed
// with SIGKILL leaves its lock file behind, and the next start must still go ahead.
//
//   smoke_one_copy_per_folder <herochain> <work folder>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

// Starts the game with its stdout and stderr in `output`.
pid_t Start(const std::string& game, std::vector<std::string> args, const fs::path& output) {
    args.insert(args.begin(), game);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, game.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit code, or -1 for a run that did not end in time (it is killed) or ended on a signal.
int Wait(pid_t pid, std::chrono::seconds limit = 60s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file of the folder with its size, modification time and bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto written = entry.last_write_time().time_since_epoch().count();
        files[entry.path().lexically_relative(folder).string()] =
            entry.is_regular_file() ? std::to_string(written) + ":" + Read(entry.path()) : "folder";
    }
    return files;
}

size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <herochain> <work folder>\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1];
    const fs::path work = argv[2], data = work / "data";
    fs::remove_all(work);
    fs::create_directories(data);
    const std::vector<std::string> common = {"--headless", "--data-dir", data.string()};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), common.begin(), common.end());
        return more;
    };

    // The first copy plays on (a frame limit it never reaches) until it is killed.
    const pid_t first = Start(game, with({"--frames", "1000000000"}), work / "first.out");
    if (first <= 0) return std::fprintf(stderr, "the game could not be started\n"), 1;
    const std::string pidLine = std::to_string(first) + "\n";
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!(Read(data / "herochain.lock") == pidLine && fs::exists(data / "prefs.sqlite") &&
             Read(data / "herochain.log").find("game data loaded") != std::string::npos)) {
        if (std::chrono::steady_clock::now() > until || waitpid(first, nullptr, WNOHANG) != 0) {
            std::fprintf(stderr, "the first copy did not get going:\n%s", Read(work / "first.out").c_str());
            kill(first, SIGKILL);
            return 1;
        }
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(300ms);
    kill(first, SIGSTOP);  // holds still while the folder is compared
    const auto before = Snapshot(data);

    const pid_t second = Start(game, with({"--frames", "5", "--dump-state", (work / "second.json").string()}),
                               work / "second.out");
    const int code = Wait(second);
    const std::string said = Read(work / "second.out");
    Check(code == 5, "the second copy exited with " + std::to_string(code) + ", not 5");
    Check(said.find("another copy of the game (process " + std::to_string(first) + ")") != std::string::npos &&
              said.find(data.string()) != std::string::npos,
          "the second copy's stderr names the running copy and the folder:\n" + said);
    Check(Snapshot(data) == before, "the second copy changed the data folder");
    Check(!fs::exists(work / "second.json"), "the second copy ran the game (it wrote its state dump)");

    // With a window, the player reads it on a screen of the game, and its button ends the copy.
    {
        std::ofstream(work / "window.txt") << "frames 30\nexpect-scene FolderInUse\nscreenshot "
                                           << (work / "folder_in_use.png").string() << "\nclick OnclickQuit\n";
        const int windowed = Wait(Start(game, {"--offscreen", "--data-dir", data.string(), "--script",
                                               (work / "window.txt").string()},
                                        work / "window.out"));
        Check(windowed == 5, "the copy with a window exited with " + std::to_string(windowed) + ", not 5:\n" +
                                 Read(work / "window.out"));
        Check(fs::exists(work / "folder_in_use.png"), "no picture of the screen that says so");
        Check(Snapshot(data) == before, "the copy with a window changed the data folder");
    }

    kill(first, SIGCONT);
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    Check(fs::exists(data / "herochain.lock"), "the killed copy's lock file is still there");

    const int next = Wait(Start(game, with({"--frames", "3"}), work / "third.out"));
    Check(next == 0, "the start after a killed copy exited with " + std::to_string(next) + ":\n" +
                         Read(work / "third.out"));
    Check(Count(Read(data / "herochain.log"), "Hero Chain starting") == 2, "the log has the two starts that ran");

    if (failures) return 1;
    std::printf("one copy per data folder: a second copy refused and wrote nothing; a killed copy did not block\n");
    return 0;
}
