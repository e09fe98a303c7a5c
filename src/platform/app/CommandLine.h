#pragma once
// The game's command-line options. Everything here is also what tests and tools use to drive the
// real binary.
#include "platform/app/RendererChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
    bool headless = false;     // no window, no audio device; frames run at a fixed 1/60 s
    bool offscreen = false;    // render without a visible window (screenshots)
    bool fixedStep = false;    // a window too steps a fixed 1/60 s per frame (recorded runs replay)
    long frames = -1;          // stop after this many frames (-1: no limit)
    double seconds = -1.0;     // stop after this much game time
    uint64_t seed = 0;         // 0: from the clock
    std::string dataDir;       // where progress and logs live
    int width = 540, height = 960;
    bool fullscreen = false;
    int fps = 0;               // cap (0: vsync, else the display's refresh)
    // Given on the command line (they then win over the remembered window, see WindowPrefs).
    bool windowGiven = false, fullscreenGiven = false, fpsGiven = false;
    RendererChoice renderer = RendererChoice::Automatic;
    std::string lang;          // overrides the device language
    std::string scene;         // start this scene directly
    std::string script;        // run this script of timed actions
    std::string screenshot;    // at exit
    std::string dumpScene;     // at exit: the live scene's objects as JSON
    std::string dumpState;     // at exit: the game's state as JSON
    bool testGame = false;     // development switch of the game
    bool offline = false;      // the device reports no network
    std::vector<std::string> fail;  // services told to fail (see ServiceSwitches)
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error` to a message naming it.
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string CommandLineHelp();

// The exit code of a copy that found its data folder held by another copy of the game.
inline constexpr int kFolderInUseExit = 5;

}  // namespace platform
