#pragma once
// Where a bot or a replay plays when no --data-dir is given: never the player's own data folder.
// A bot's run saves as it goes (each win, each loss, a profile's heroes), and a replay installs
// its recording's start; on the player's folder either would write over their progress. So these
// runs play in "autoplay" inside the player's folder: a bot on a copy of the player's progress
// (taken only while no game holds that folder, so the copy is never caught mid-save), a replay on a
// fresh store (its recording brings the whole start). The log and the copy stay there until the
// next such run.
#include <filesystem>
#include <optional>
#include <string>

class AutoplayFolder {
public:
    static constexpr const char* kName = "autoplay";

    // Makes `playerFolder`/autoplay ready and returns it. `copyProgress` copies the player's store
    // (with its write-ahead log, if a killed game left one) over the folder's; otherwise the folder
    // starts without a store. `note` says what was done (for the log). Fails, saying why in `error`,
    // when the folder cannot be made or another bot or replay is using it.
    static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& playerFolder, bool copyProgress,
                                                        std::string& note, std::string& error);
};
