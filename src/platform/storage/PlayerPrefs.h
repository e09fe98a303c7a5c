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
// Before any Open/UseMemory the store is empty and Save() fails the same way. Issue() sorts what
// keeps progress from being saved into the few causes a player can be told about; it also covers
// a save that failed on an open store, until a later save succeeds.
// Main thread only, like the rest of the engine.
#include <filesystem>
#include <string>

namespace platform {

// Why progress is not reaching the disk, by what the player could do about it.
enum class StoreIssue {
    None,         // saving works (or the store is memory-only on purpose)
    NotWritable,  // the folder or the file may not be written (permissions, read-only disk)
    DiskFull,     // no space left
    InUse,        // another program holds the file locked
    Unusable,     // the file cannot be read as a store (damaged, not a database, a folder in the way)
                  // and could not be moved aside
    WriteFailed,  // an open store refused a save for another reason (disk error); the next save retries
    NotOpen,      // no store was opened (a development start or a tool)
};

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
    // What keeps progress from being saved right now: the store's problem since Open, else the cause
    // of the last Save when it failed. None again once a save succeeds.
    static StoreIssue Issue();
    // When Open found an unusable store, moved it aside and started an empty one: the name it was
    // kept under (empty otherwise). The player should be told: their progress is in that file.
    static std::filesystem::path SetAsideFile();
    // The file of the open store; empty for memory only or when nothing is open.
    static std::filesystem::path FilePath();
};

}  // namespace platform
