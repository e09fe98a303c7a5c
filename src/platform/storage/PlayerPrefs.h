#pragma once
// The persistent key-value store of the game's progress: 32-bit ints and strings under text keys.
//
// Writes land in memory at once (a Get sees them immediately) and reach the disk only on Save(),
// which commits every pending write in one transaction: after a crash the store holds either all
// of the last saved values or all of the previous ones. The store lives in an SQLite file (see
// PrefsFile for its table and what happens to a broken one).
//
// When the file cannot be written, the store keeps working in memory: IsPersistent() is false,
// StoreProblem() says why (logged once), Save() returns false and nothing on disk is touched.
// Before any Open/UseMemory the store is empty and Save() fails the same way.
// Main thread only, like the rest of the engine.
#include <filesystem>
#include <string>

namespace platform {

class PlayerPrefs {
public:
    // Opens or creates the store; true when it can be saved. Any store open before is closed first.
    static bool Open(const std::filesystem::path& file);
    // The store in the game's data folder: Paths::DataDir() / "prefs.sqlite".
    static bool OpenDefault();
    // An empty store in memory only (tests, the simulator): Save() succeeds and writes nothing.
    static void UseMemory();
    // Closes the store and forgets its values. Unsaved writes are dropped (and logged): call Save first.
    static void Close();

    static void SetInt(const std::string& key, int value);
    // The int under key; def when the key is missing or holds a string.
    static int GetInt(const std::string& key, int def = 0);
    static void SetString(const std::string& key, const std::string& value);
    // The string under key; def when the key is missing or holds an int.
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Commits every write since the last successful Save in one transaction. On failure returns
    // false, logs why and keeps the pending writes, so a later Save tries them again.
    static bool Save();

    // False when saving cannot work (no file, a file that cannot be written, or memory only).
    static bool IsPersistent();
    // Why the store cannot be saved, in words for the log or a support message; empty when fine.
    static std::string StoreProblem();
    // When Open found an unusable store, moved it aside and started an empty one: the name it was
    // kept under (empty otherwise). The player should be told: their progress is in that file.
    static std::filesystem::path SetAsideFile();
    // The file of the open store; empty for memory only or when nothing is open.
    static std::filesystem::path FilePath();
};

}  // namespace platform
