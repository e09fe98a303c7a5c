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
    static const std::string& FatalMessage();
    static const AppOptions& Options();
};

}  // namespace platform
