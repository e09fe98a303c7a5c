#pragma once
// Where the game's files are: the per-user data folder (progress, log) and the read-only assets.
// Both are plain absolute paths; nothing here keeps a file open.
#include <filesystem>

namespace platform {

class Paths {
public:
    // The default data folder is <per-user data folder>/kOrganisation/kApplication.
    static constexpr const char* kOrganisation = "HeroChain";
    static constexpr const char* kApplication = "herochain";

    // Overrides the data folder (tests, the simulator, a portable install). An empty path goes back
    // to the default.
    static void SetDataDir(std::filesystem::path dir);
    // The folder where progress and logs live, created if missing: the one set by SetDataDir, else
    // SDL's per-user folder for the game (under $XDG_DATA_HOME on Linux). When neither can be made
    // it falls back to "herochain-data" in the working folder, and says so in the log.
    static std::filesystem::path DataDir();
    // The assets folder: $HEROCHAIN_ASSETS when set, else share/herochain/assets beside the
    // executable's folder (an installed game: PREFIX/bin/herochain), else "assets" beside the folder
    // that holds the executable's folder (build/<config>/herochain finds the source tree's assets),
    // else the source tree's assets as known at compile time.
    static std::filesystem::path AssetsDir();
};

}  // namespace platform
