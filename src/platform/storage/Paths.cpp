#include "platform/storage/Paths.h"

#include "platform/util/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path& ChosenDataDir() {
    static std::filesystem::path dir;
    return dir;
}

// Makes the folder if needed; false (and the reason) when it is not a usable folder afterwards.
bool EnsureFolder(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir)) return true;
    why = ec ? ec.message() : "a file of that name is in the way";
    return false;
}

std::optional<std::filesystem::path> SdlPrefPath() {
    char* raw = SDL_GetPrefPath(Paths::kOrganisation, Paths::kApplication);
    if (!raw) return std::nullopt;
    std::filesystem::path dir(raw);
    SDL_free(raw);
    return dir;
}

}  // namespace

void Paths::SetDataDir(std::filesystem::path dir) { ChosenDataDir() = std::move(dir); }

std::filesystem::path Paths::DataDir() {
    std::string why;
    if (!ChosenDataDir().empty()) {
        const auto& dir = ChosenDataDir();
        if (EnsureFolder(dir, why)) return dir;
        Log::ErrorOnce("Paths.DataDir.set:" + dir.string(),
                       fmt::format("cannot use the data folder '{}' ({}); using the default one instead",
                                   dir.string(), why));
    }
    if (auto pref = SdlPrefPath()) {
        // SDL ends the path with a separator; drop it so that callers compare and join plainly.
        auto dir = pref->parent_path();
        if (EnsureFolder(dir, why)) return dir;
    } else {
        why = SDL_GetError();
    }
    std::error_code ec;
    auto fallback = std::filesystem::current_path(ec) / "herochain-data";
    Log::ErrorOnce("Paths.DataDir.fallback",
                   fmt::format("no per-user data folder ({}); check that HOME or XDG_DATA_HOME is set "
                               "and writable. Keeping progress in '{}' for now",
                               why, fallback.string()));
    std::string ignored;
    EnsureFolder(fallback, ignored);
    return fallback;
}

std::filesystem::path Paths::AssetsDir() {
    if (const char* env = std::getenv("HEROCHAIN_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exeDir(base);
        SDL_free(base);
        // SDL's base path ends with a separator: parent_path() of it is the executable's folder.
        // Installed (cmake --install, the .deb): PREFIX/bin/herochain beside PREFIX/share/herochain/assets.
        // From the checkout: build/<kind>/herochain two folders below assets/.
        const auto binDir = exeDir.parent_path();
        for (const auto& candidate : {binDir.parent_path() / "share" / "herochain" / "assets",
                                      binDir.parent_path().parent_path() / "assets"}) {
            std::error_code ec;
            if (std::filesystem::is_directory(candidate / "data", ec)) return candidate;
        }
    }
    return HEROCHAIN_ASSETS_DIR;
}

}  // namespace platform
