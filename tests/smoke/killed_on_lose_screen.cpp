// The real game killed (SIGKILL) on the lose screen, then started again: the stored progress must
// be the run ended with its coins banked once — not the run as it was when the stage began (which
// would undo the loss) and never the coins counted twice or lost. The store is seeded with a run at
// stage 2 holding 150 coins; the game plays into that stage from the title, the chain runs into a
// wall, and as soon as the store shows the ended run the process is killed. The next start's state
// dump is then checked.
//
//   smoke_killed_on_lose_screen <herochain> <script> <work folder>
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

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
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Json;
using platform::PlayerPrefs;

constexpr int kCoinsBefore = 1000;
constexpr int kRunCoins = 150;
constexpr int kRunStage = 2;

int failures = 0;
void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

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

bool Seed(const fs::path& store) {
    if (!PlayerPrefs::Open(store)) return false;
    GameManager::ResetToDefaults();
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::totalCoin = kCoinsBefore;
    GameManager::stage = kRunStage;
    GameManager::key_stage = kRunStage;
    GameManager::coinStage = kRunCoins;
    GameManager::killStage = GameManager::KillsBeforeStage(kRunStage);
    GameManager::listHeroBattle = {1, 2};
    GameManager::idBuffGamePlay = {1, 0, 0, 0};
    for (int id = 0; id < GameManager::kHeroKinds; ++id)
        DataController::ListHeroInfo.push_back(HeroInfo::Create(id, 1, 1, 0, 0, 0));
    const bool saved = SaveGameController::SaveGame();
    PlayerPrefs::Close();
    return saved;
}

// Whether the store (read afresh) holds an ended run: the lose screen has saved.
bool StoreShowsTheRunEnded(const fs::path& store) {
    if (!PlayerPrefs::Open(store)) return false;
    const bool ended = PlayerPrefs::GetInt("stage", -1) == 0 &&
                       PlayerPrefs::GetString("listHeroBattle", "").find("[]") != std::string::npos &&
                       PlayerPrefs::GetInt("coinStage", -1) == 0;
    PlayerPrefs::Close();
    return ended;
}

Json ReadDump(const fs::path& file) {
    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto dump = platform::JsonParse(text, nullptr);
    return dump ? dump->value("GameManager", Json::object()) : Json::object();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <herochain> <script> <work folder>\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1];
    const fs::path work = argv[3];
    const fs::path data = work / "data";
    platform::Log::SetQuiet(true);
    fs::remove_all(work);
    fs::create_directories(data);
    if (!Seed(data / "prefs.sqlite")) {
        std::fprintf(stderr, "cannot seed the store in %s\n", data.string().c_str());
        return 1;
    }

    pid_t pid = Start(game, {"--headless", "--data-dir", data.string(), "--script", argv[2]}, work / "first.txt");
    Check(pid > 0, "the game starts");
    bool reached = false;
    const auto until = std::chrono::steady_clock::now() + 90s;
    int status = 0;
    while (pid > 0 && std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            break;
        }
        if (StoreShowsTheRunEnded(data / "prefs.sqlite")) {
            reached = true;
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    Check(reached, "the store shows the run ended while the lose screen is open (first run's output in first.txt)");

    pid = Start(game, {"--headless", "--data-dir", data.string(), "--frames", "5", "--dump-state",
                       (work / "state.json").string()},
                work / "second.txt");
    status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    Check(pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0, "the game starts again and exits cleanly");

    const Json gm = ReadDump(work / "state.json");
    auto number = [&](const char* key) { return gm.value(key, Json(-1)).get<int>(); };
    Check(number("stage") == 0, "the run ended: stage 0, not " + std::to_string(number("stage")));
    Check(number("coinStage") == 0 && number("killStage") == 0 && number("totalReplay") == 0,
          "the run's coins, kills and replays are cleared");
    Check(gm.value("listHeroBattle", Json()) == Json::array(), "the run's heroes are cleared: " + gm.value("listHeroBattle", Json()).dump());
    Check(gm.value("idBuffGamePlay", Json()) == Json::array({0, 0, 0, 0}), "the run's boosts are cleared");
    // The run's coins, whatever the stage added to them, are the best run's and are banked once.
    const int banked = number("topCoinStage");
    Check(banked >= kRunCoins, "the best run holds the run's coins: " + std::to_string(banked));
    Check(number("totalCoin") == kCoinsBefore + banked,
          "the coins are banked once: " + std::to_string(number("totalCoin")) + " = " + std::to_string(kCoinsBefore) + " + " +
              std::to_string(banked));
    Check(number("topKillStage") >= GameManager::KillsBeforeStage(kRunStage), "the best run holds the run's kills");
    if (failures == 0) std::printf("killed on the lose screen: the next start has the run ended and %d coins banked once\n", banked);
    return failures == 0 ? 0 : 1;
}
