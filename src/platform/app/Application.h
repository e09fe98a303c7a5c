#pragma once
// The game's process: parses the command line, sets up the data folder, log, engine, window (or
// headless backends), runs frames until something ends the run, and writes the exit artefacts
// (screenshot, scene dump, state dump). The game supplies its part through GameHooks.
#include "platform/app/CommandLine.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

struct GameHooks {
    // Registers scenes and templates and returns the name of the first scene.
    std::function<std::string(const AppOptions&)> start;
    // The game's state as JSON text for --dump-state (called at exit).
    std::function<std::string()> dumpState;
    // For a start refused because another copy of the game holds the data folder, in a window:
    // prepares and returns the scene that tells the player (called instead of `start`; it must not
    // write into the folder). The run then exits with kFolderInUseExit.
    std::function<std::string(const AppOptions&, const std::filesystem::path& folder)> folderInUse;
};

class Application {
public:
    static int Run(int argc, char** argv, const GameHooks& hooks);

    // A fatal start-up error (for example a data table that does not parse): logged; a headless run
    // ends with a non-zero exit code, a windowed one keeps running so the game can show it.
    static void ReportFatal(const std::string& message);
    static bool HasFatal();
    // Forgets the fatal error reported so far (a new run in the same process, such as a test's).
    static void ClearFatal();
    static const std::string& FatalMessage();
    static const AppOptions& Options();

    // The frame loop's time source. Each frame the loop measures its step (the real time since the
    // last frame in a window; a fixed 1/60 s headless, offscreen or with --fixed-step) and steps
    // the engine by FrameStep(measured): the measured step unless a source is set, which may
    // record it, round it or replace it (a recording in progress, a replay). Tests that step the
    // engine themselves pass their steps through FrameStep to take the same path. An empty
    // function removes the source.
    static void SetStepSource(std::function<float(float measured)> source);
    static float FrameStep(float measured);
};

}  // namespace platform
