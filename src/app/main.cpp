// Hero Chain's entry point: the engine's application runs the game's start-up.
//
// The game's scenes register themselves when the program loads (the start-up scene, "Loading",
// "Main", "GamePlay", "Tutorial"); the app has set up the data folder, the log, the audio device
// and the synthesised sounds before `start` runs, and saves through the game's quit hooks after
// the last frame. Here: the store, the texts, the development switch, and the first scene.
#include "core/FolderInUseScene.h"
#include "core/LoadDataStartGame.h"
#include "core/SaveGameController.h"
#include "core/StateDump.h"
#include "core/TestGame.h"
#include "desktop/DesktopControls.h"
#include "gameplay/autoplay/AutoplayDirector.h"
#include "gameplay/autoplay/AutoplayFolder.h"
#include "gameplay/autoplay/AutoplayOptions.h"
#include "gameplay/autoplay/Simulator.h"
#include "gameplay/autoplay/StageRecorder.h"
#include "menus/AllMissionManager.h"
#include "platform/app/Application.h"
#include "platform/util/ChildProcess.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/Gallery.h"
#include "services/StartupScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The game's own options (autoplay, replays, the simulator), taken out of the command line.
AutoplayOptions g_autoplay;
// Where a bot or replay without --data-dir plays, said in the log once it is open.
std::string g_autoplayFolderNote;

// The texts, in the language the start-up scene would pick (--lang stands in for the device's).
// Reads only the assets.
void LoadTexts(const platform::AppOptions& options) {
    using platform::Log;
    if (!platform::Localization::LoadFrom(platform::Paths::AssetsDir() / "i18n"))
        Log::Error("no texts could be loaded from {}; the screens show term keys",
                   (platform::Paths::AssetsDir() / "i18n").string());

    if (!options.lang.empty()) {
        auto languages = platform::Localization::Languages();
        if (std::find(languages.begin(), languages.end(), options.lang) == languages.end())
            Log::Warning("--lang {}: the game has no such language; it starts in English", options.lang);
        platform::Device::Override({.systemLanguage = options.lang});
    }
}

std::string StartGame(const platform::AppOptions& options) {
    // A store that cannot be saved still holds the progress in memory: the store logs why, and the
    // title screen tells the player.
    platform::PlayerPrefs::OpenDefault();
    LoadTexts(options);
    // The player's own settings and controls (stored beside the progress); a language given on
    // the command line still wins over the stored choice.
    DesktopControls::Instance();
    if (!options.lang.empty()) platform::Device::OverrideLanguage(options.lang);

    TestGame::testGameAllowed = options.testGame;

    // Straight into another scene (development): do what the start-up scene would, so that the
    // stored progress is loaded before anything can save over it.
    if (!options.scene.empty() && options.scene != StartupScene::kName && options.scene != Gallery::kSceneName) {
        SaveGameController::onFirstActive = [] { App::Init(); };
        if (!LoadDataStartGame::PrepareWithoutStartupScene())
            platform::Application::ReportFatal("the game data could not be read (see the log)");
        AudioController::Instance();
        AllMissionManager::Instance();
    }
    if (g_autoplay.plays()) {
        if (!g_autoplayFolderNote.empty()) platform::Log::Info("autoplay {}", g_autoplayFolderNote);
        std::string error;
        if (!AutoplayDirector::Begin(g_autoplay, options.seed, error)) platform::Application::ReportFatal(error);
    } else {
        StageRecorder::Install();  // the player's stages, when the setting asks for it
    }
    return StartupScene::kName;
}

// Another copy of the game has the data folder: a screen tells the player which folder, in their
// language. No store, no services: this copy only says so and ends.
std::string FolderInUse(const platform::AppOptions& options, const std::filesystem::path& folder) {
    LoadTexts(options);
    LoadDataStartGame::SetLanguage();
    FolderInUseScene::folder = folder;
    return FolderInUseScene::kName;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto game = AutoplayOptions::Extract(args, error);
    if (!game) {
        std::fprintf(stderr, "herochain: %s\n", error.c_str());
        return 2;
    }
    g_autoplay = *game;
    if (g_autoplay.simulate) return Simulator::Run(g_autoplay, platform::ChildProcess::SelfPath(argv[0]));
    const bool help = std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end();

    if (g_autoplay.plays()) {
        // A played run opens the stage directly; a recorded or replayed one steps a fixed 1/60 s
        // in a window too, and always has a seed (a replay brings its own).
        if (std::find(args.begin(), args.end(), "--scene") == args.end()) args.insert(args.end(), {"--scene", "GamePlay"});
        if (!g_autoplay.record.empty() || !g_autoplay.replay.empty()) args.push_back("--fixed-step");
        // Never on the player's own progress unless asked for with --data-dir (see AutoplayFolder).
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            auto folder = AutoplayFolder::Prepare(platform::Paths::DataDir(), g_autoplay.replay.empty(),
                                                  g_autoplayFolderNote, error);
            if (!folder) {
                std::fprintf(stderr, "herochain: %s\n", error.c_str());
                return 2;
            }
            args.insert(args.end(), {"--data-dir", folder->string()});
        }
        uint64_t seed = g_autoplay.seed;
        if (!g_autoplay.replay.empty()) {
            auto replay = Replay::Load(g_autoplay.replay, error);
            if (!replay) {
                std::fprintf(stderr, "herochain: %s\n", error.c_str());
                return 2;
            }
            seed = replay->seed;
        } else if (seed == 0) {
            seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
        }
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--seed") args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        args.insert(args.end(), {"--seed", std::to_string(seed)});
    }

    std::vector<char*> rest{argv[0]};
    for (std::string& a : args) rest.push_back(a.data());
    platform::GameHooks hooks;
    hooks.start = StartGame;
    hooks.dumpState = DumpStateJson;
    hooks.folderInUse = FolderInUse;
    const int code = platform::Application::Run(static_cast<int>(rest.size()), rest.data(), hooks);
    if (help) std::fputs(AutoplayOptions::Help().c_str(), stdout);
    return code;
}
