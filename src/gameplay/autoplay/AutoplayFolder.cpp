/*
 * Prepares the separate folder a bot or replay plays in and decides which store it starts with.
 * Prepare makes the folder, locks it and removes the old store, and then copies the player's store
 * if that was asked for and is possible. The order matters: the store is replaced only under the
 * folder's own lock, and the copy is made only under a lock on the player's folder as well.
 * Trouble with the copy is not a failure: the run then gets a fresh store and a note saying why.
 */
#include "gameplay/autoplay/AutoplayFolder.h"

#include "platform/storage/DataFolderLock.h"

#include <fmt/format.h>

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The store's file and the files SQLite keeps beside it.
constexpr const char* kStore = "prefs.sqlite";
constexpr const char* kStoreSide[] = {"prefs.sqlite-wal", "prefs.sqlite-shm", "prefs.sqlite-journal"};

bool RemoveStore(const fs::path& folder, std::string& error) {
    std::error_code ec;
    // Removing a file that does not exist is not an error, so a folder without a store passes.
    fs::remove(folder / kStore, ec);
    for (const char* side : kStoreSide) {
        // Stops at the first error; a later successful removal would clear ec and hide it.
        if (ec) break;
        fs::remove(folder / side, ec);
    }
    if (ec) error = fmt::format("the old store in '{}' cannot be removed: {}", folder.string(), ec.message());
    return !ec;
}

}  // namespace

std::optional<fs::path> AutoplayFolder::Prepare(const fs::path& playerFolder, bool copyProgress, std::string& note,
                                                std::string& error) {
    const fs::path folder = playerFolder / kName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("the bot's folder '{}' cannot be made: {}", folder.string(), ec.message());
        return std::nullopt;
    }
    // Held while the store is replaced; the game takes it again as its own folder lock.
    platform::DataFolderLock own(folder);
    // The lock lasts until Prepare returns, so it covers the removal and the copy on all paths
    // below.
    if (own.state() == platform::DataFolderLock::State::InUse) {
        error = fmt::format("another bot or replay is playing in '{}' (process {}); give this one its own --data-dir",
                            folder.string(), own.holder());
        return std::nullopt;
    }
    // Done even when a copy follows: a write-ahead log left from the old store must not end up
    // beside the new main file.
    if (!RemoveStore(folder, error)) return std::nullopt;
    if (!copyProgress) {
        note = fmt::format("plays in '{}' on a fresh store; the progress in '{}' is not touched", folder.string(),
                           playerFolder.string());
        return folder;
    }
    if (!fs::exists(playerFolder / kStore)) {
        note = fmt::format("plays in '{}' on a fresh store (no stored progress in '{}')", folder.string(),
                           playerFolder.string());
        return folder;
    }
    // A game running on the player's folder may be saving right now: then no copy (it could be torn).
    platform::DataFolderLock player(playerFolder);
    // This lock too is held to the end of the function, which keeps a game that starts now from
    // taking the folder during the copy.
    if (player.state() == platform::DataFolderLock::State::InUse) {
        note = fmt::format("plays in '{}' on a fresh store: the game (process {}) holds '{}', so its progress is not "
                           "copied",
                           folder.string(), player.holder(), playerFolder.string());
        return folder;
    }
    // The main file and its write-ahead log belong together, as the log can hold changes not yet
    // in the main file. The shared-memory file is left out because SQLite rebuilds it.
    for (const char* name : {kStore, kStoreSide[0]}) {
        if (!fs::exists(playerFolder / name)) continue;
        fs::copy_file(playerFolder / name, folder / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::string ignored;
            // Its error is dropped, since the note already explains why the run has no copy.
            RemoveStore(folder, ignored);  // half a copy is worse than none
            note = fmt::format("plays in '{}' on a fresh store: '{}' could not be copied ({})", folder.string(),
                               (playerFolder / name).string(), ec.message());
            return folder;
        }
    }
    note = fmt::format("plays in '{}' on a copy of the progress in '{}', which is not touched", folder.string(),
                       playerFolder.string());
    return folder;
}
