#pragma once
// The SQLite file behind PlayerPrefs: one table
//     prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)
// with exactly one of the two values set per row, so that other tools can read and edit it.
// The file is opened in WAL mode with synchronous=FULL: a commit is durable once it returns, and a
// crash or a kill at any moment leaves either the old or the new set of values, never a mix.
//
// Opening decides what the file is worth, and never deletes anything:
//  - usable: values are read, a rolled-back probe write proves it can be written;
//  - broken (not a database, corrupt, a `prefs` table of another shape): the file and its WAL/SHM
//    companions are renamed to "<name>.broken-YYYYMMDD-HHMMSS[-n]" and a fresh store is made;
//  - unwritable (read-only folder or file, locked, disk errors): no file object, but the values
//    are still read if the file can be read at all, so the game can show the player's progress.
#include "platform/storage/PlayerPrefs.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class PrefsFile {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value>;
    // A pending change per key: a new value, or nullopt to delete the key.
    using Changes = std::map<std::string, std::optional<Value>>;

    struct OpenOutcome {
        std::unique_ptr<PrefsFile> file;  // null when the store cannot be written
        Values values;                    // what the store held (also when it can only be read)
        std::string problem;              // why `file` is null, for the log
        StoreIssue issue = StoreIssue::None;  // the same, sorted for the player
        std::filesystem::path setAside;   // an unusable store found and kept under this name
    };

    static OpenOutcome Open(const std::filesystem::path& path);
    ~PrefsFile();

    // Applies everything in one transaction: all of it is stored, or (false, with error and issue)
    // none of it.
    bool Commit(bool clearAll, const Changes& changes, std::string& error, StoreIssue& issue);

private:
    struct Impl;
    explicit PrefsFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace platform
