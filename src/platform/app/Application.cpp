/*
 * Runs one session of the game from the command line to the exit code. Run parses the options,
 * takes the data folder's lock, then builds script, audio, engine and window in that order, and
 * loops frames until a signal, a quit, a limit, a headless fatal error or a failed script step
 * ends it. The order matters: the lock decides whether the log file and the window preferences may
 * be touched at all, and the exit artefacts are taken around the engine's shutdown, some before it
 * and one after. File-level variables hold the options, the first fatal error, the step source and
 * the last signal, and the static methods read and write them.
 */
#include "platform/app/Application.h"

#include "platform/app/ScriptRunner.h"
#include "platform/app/SceneDump.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPrefs.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceSwitches.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Paths.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#if defined(__unix__)
#include <sys/resource.h>
#endif

// Index: state · signals · exit artefacts · run.

namespace platform {
namespace {

AppOptions g_options;
// Empty means that no fatal error has been reported, so the text doubles as the flag behind
// HasFatal.
std::string g_fatal;
std::function<float(float)> g_stepSource;
// Written by the signal handler and polled by the frame loop; volatile sig_atomic_t is the type
// that C++ lets a handler store to.
volatile std::sig_atomic_t g_signalled = 0;

// Only stores the number, since logging or saving is not allowed inside a handler. The frame loop
// sees it at its next turn and leaves the normal way.
void OnSignal(int signal) { g_signalled = signal; }

// Replaces the whole file. A file that cannot be opened leaves the stream failed, so the one test
// after the write covers that case too. Binary mode keeps the line ends as they are in the text.
bool WriteText(const std::string& path, const std::string& text, const char* what) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        Log::Error("could not write the {} to '{}'", what, path);
        return false;
    }
    return true;
}

}  // namespace

void Application::ReportFatal(const std::string& message) {
    // The first message wins, because later errors are often consequences of it; each one is still
    // logged.
    if (g_fatal.empty()) g_fatal = message;
    Log::Error("{}", message);
}
bool Application::HasFatal() { return !g_fatal.empty(); }
void Application::ClearFatal() { g_fatal.clear(); }
const std::string& Application::FatalMessage() { return g_fatal; }
const AppOptions& Application::Options() { return g_options; }
void Application::SetStepSource(std::function<float(float)> source) { g_stepSource = std::move(source); }
float Application::FrameStep(float measured) { return g_stepSource ? g_stepSource(measured) : measured; }

// Exit codes set here: 0 for a normal end, 1 for a fatal error in a headless run, 2 when the run
// cannot start, 3 for a script that failed or was cut short, 4 for a missing exit screenshot, 128
// plus the signal number, and kFolderInUseExit for a refused start.
int Application::Run(int argc, char** argv, const GameHooks& hooks) {
    const auto processStart = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseCommandLine(args, error);
    if (!parsed) {
        // Goes to stderr because the log file is not set up yet at this point.
        std::fprintf(stderr, "herochain: %s\n", error.c_str());
        return 2;
    }
    g_options = *parsed;
    ClearFatal();  // a fatal error belongs to the run that reported it
    const AppOptions& o = g_options;
    if (o.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }

    // Must come before the first DataDir call below, which feeds both the lock and the log path.
    if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
    const std::filesystem::path dataDir = Paths::DataDir();
    // Before anything is written there, the log included: one copy of the game per folder.
    DataFolderLock folderLock(dataDir);
    // A seed of 0 counts as none given and is replaced by the clock's count. The value is logged
    // below, so such a run can be repeated with --seed.
    uint64_t seed = o.seed ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Another copy holds the folder: this one says so on stderr (the log file is the other copy's)
    // and, with a window, on the game's screen for it; it writes nothing into the folder.
    const bool refused = folderLock.state() == DataFolderLock::State::InUse;
    // Only InUse refuses the start. A lock that is Unavailable lets the run go on with a warning.
    if (refused) {
        Log::Error("another copy of the game{} is running with the data folder '{}' (it holds '{}'); this copy "
                   "leaves the folder untouched and exits with code {}",
                   folderLock.holder() ? fmt::format(" (process {})", folderLock.holder()) : std::string(),
                   dataDir.string(), folderLock.file().filename().string(), kFolderInUseExit);
        if (o.headless || !hooks.folderInUse) return kFolderInUseExit;
    } else {
        Log::SetFile(dataDir / "herochain.log");
        Log::Info("Hero Chain starting (data folder {}, assets {}, seed {})", dataDir.string(), Paths::AssetsDir().string(), seed);
        if (folderLock.state() == DataFolderLock::State::Unavailable)
            Log::Warning("the data folder could not be locked ({}: {}); a second copy of the game would not be kept out",
                         folderLock.file().string(), folderLock.why());
        else if (!folderLock.why().empty())
            Log::Warning("{}: {}", folderLock.file().string(), folderLock.why());
    }
    ServiceSwitches::Configure(o.offline, o.fail);

    ScriptRunner script;
    // Loaded before audio, engine and window exist, so a bad script ends the run early with code
    // 2.
    if (!o.script.empty() && !script.Load(o.script, error)) {
        Log::Error("{}", error);
        return 2;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    const bool audible = AudioDevice::Init(o.headless || o.offscreen);
    Synth::BuildAll(audible);

    int exitCode = 0;
    {
        // The engine is declared before the window, so the window is destroyed first; its
        // callbacks below hold references to the engine.
        Engine engine(EngineOptions{.headless = o.headless, .seed = seed});
        std::unique_ptr<Window> window;
        if (!o.headless) {
            WindowOptions wo;
            wo.width = o.width;
            wo.height = o.height;
            wo.fullscreen = o.fullscreen;
            wo.offscreen = o.offscreen;
            wo.fpsCap = o.fps;
            wo.renderer = o.renderer;
            window = Window::Open(wo);
            if (!window && !o.offscreen) {
                if (refused) return kFolderInUseExit;  // no display: the line on stderr is all there is
                Log::Warning("no window could be opened (no display?); rendering offscreen instead");
                wo.offscreen = true;
                window = Window::Open(wo);
            }
            if (!window) {
                Log::Error("no renderer could be started; see the messages above");
                return 2;
            }
            window->Attach(engine);
            // Minimised or out of focus counts as the app being in the background: the game saves.
            auto paused = std::make_shared<std::pair<bool, bool>>(false, false);  // minimised, unfocused
            // Merges both causes into one paused state and tells the engine only when it changes.
            // Losing focus and then being minimised pauses once, and coming back resumes only when
            // both flags are false again. The flags are shared pointers because each callback
            // keeps its own copy of this function, and the copies must see the same state.
            auto update = [&engine, paused, was = std::make_shared<bool>(false)] {
                bool now = paused->first || paused->second;
                if (now == *was) return;
                *was = now;
                engine.SetApplicationPaused(now);
            };
            window->onClose = [&engine] { engine.RequestQuit(); };
            window->onMinimize = [paused, update](bool minimized) { paused->first = minimized; update(); };
            window->onFocus = [paused, update](bool focused) { paused->second = !focused; update(); };
        }
        std::string first;
        if (refused) {
            // The hook is known to be set here, since a refused start without it has returned
            // above.
            first = hooks.folderInUse(o, dataDir);
        } else {
            // The start hook runs even when --scene names another scene, because it is what
            // registers the scenes.
            first = hooks.start ? hooks.start(o) : std::string();
            if (!o.scene.empty()) first = o.scene;
        }
        // The store is open now: the window the player left last time (the command line wins).
        if (window && !refused) WindowPrefs::Restore(*window, o);
        if (first.empty() || !engine.LoadScene(first)) {
            Log::Error("nothing to start: the scene '{}' is not registered", first);
            return 2;
        }
        engine.ApplyPendingSceneLoad();
        // These callbacks refer to the window, a local of this block, while the script object
        // outlives it. Code after the block may ask the script for its result but must not call
        // them.
        script.screenshot = [&window](const std::string& path, std::string& why) {
            if (!window) {
                why = "screenshots need a window (run without --headless, or with --offscreen)";
                return false;
            }
            if (!window->Screenshot(path)) {
                why = "the frame could not be written (see the log)";
                return false;
            }
            return true;
        };

        script.frameIncomplete = [&window] { return window && window->lastFrameIncomplete(); };
        script.resize = [&window](int width, int height, std::string& why) {
            if (!window || !window->Resize(width, height)) {
                why = "only a real window can be resized (not headless or offscreen)";
                return false;
            }
            return true;
        };

        const float fixedStep = 1.f / 60.f;
        bool firstShown = false;
        // Taken after the scene is loaded, so the first measured step does not include the
        // start-up time.
        auto last = std::chrono::steady_clock::now();
        long frames = 0;
        for (;;) {
            if (g_signalled) {
                Log::Info("stopping on signal {}", static_cast<int>(g_signalled));
                exitCode = 128 + static_cast<int>(g_signalled);  // after an orderly shutdown (and save)
                break;
            }
            if (engine.quitRequested() || script.quitRequested()) break;
            // Tested before the script and the engine step: with --frames 0 no frame runs, and a
            // negative value sets no limit.
            if (o.frames >= 0 && frames >= o.frames) break;
            // Frame time, not game time: a paused game (time scale 0) still ends its run.
            if (o.seconds >= 0 && Time::unscaledTime >= o.seconds - 1e-9) break;
            if (HasFatal() && o.headless) break;
            // The script acts before the engine steps, and a false result ends the run without
            // that frame.
            if (!script.Step()) {
                exitCode = 3;
                break;
            }
            // Headless and offscreen runs step a fixed 1/60 s so that scripts replay exactly; a window
            // steps real time (vsync paces it; --fps caps it).
            float dt = fixedStep;
            if (window && !o.offscreen && !o.fixedStep) {
                auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            // The step passes through FrameStep so that a recording or replay source can observe
            // or replace it, fixed steps included.
            engine.Step(FrameStep(dt));
            ++frames;
            // The first frame shown whole (a window holds frames whose art is still coming).
            if (window && !firstShown && (o.offscreen || window->framesShown() > 0)) {
                firstShown = true;
                Log::Info("first frame presented {:.0f} ms after start (frame {})",
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count(),
                          frames);
            }
        }
        // Stays 0 where getrusage is not available or fails. Linux gives ru_maxrss in kilobytes,
        // hence the division by 1024 for MB.
        long peakKb = 0;
#if defined(__unix__)
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0) peakKb = usage.ru_maxrss;
#endif
        Log::Info("{} frames in {:.1f} s; peak memory {:.1f} MB", frames, Time::unscaledTime, peakKb / 1024.0);
        // Taken while the window and its last frame still exist. A failure gives code 4 only if no
        // earlier reason has set a code.
        if (!o.screenshot.empty()) {
            std::string why;
            if (!script.screenshot || !script.screenshot(o.screenshot, why)) {
                Log::Error("no screenshot taken: {}", why);
                exitCode = exitCode ? exitCode : 4;
            }
        }
        // Must run before Shutdown, as it reads the engine's live objects.
        if (!o.dumpScene.empty()) WriteText(o.dumpScene, DumpSceneJson(engine), "scene dump");
        if (window && !refused) WindowPrefs::Remember(*window);  // saved with the game's save at quit
        engine.Shutdown();  // OnApplicationQuit everywhere: the game saves here
        // Asked for after Shutdown, so the text shows the state once the game has handled the
        // quit.
        if (!o.dumpState.empty() && hooks.dumpState) WriteText(o.dumpState, hooks.dumpState(), "state dump");
        if (window) window->Detach(engine);
    }
    AudioDevice::Shutdown();
    // From here on a code is filled in only while it is still 0, so the earlier cause wins: a
    // refused run stopped by SIGINT (2) returns 130, not kFolderInUseExit.
    if (refused && exitCode == 0) exitCode = kFolderInUseExit;
    if (HasFatal() && o.headless && exitCode == 0) exitCode = 1;
    if (!o.script.empty() && !script.failed() && !script.finished() && !script.quitRequested()) {
        // --frames or --seconds ended the run first: the rest of the script (its checks) never ran.
        std::fprintf(stderr, "herochain: the run ended before the script did (%s)\n", o.script.c_str());
        Log::Error("the run ended before the script '{}' did; its remaining actions did not run", o.script);
        if (exitCode == 0) exitCode = 3;
    }
    if (script.failed()) std::fprintf(stderr, "herochain: %s\n", script.error().c_str());
    Log::Info("Hero Chain stopped (exit code {})", exitCode);
    return exitCode;
}

}  // namespace platform
