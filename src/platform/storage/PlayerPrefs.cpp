/*
 * Keeps one process-wide state: the current values, and the changes not yet committed. Reads look
 * at the values alone, while each set or delete updates both, so a read never waits for a save.
 * Open, UseMemory and Close choose the mode, and the mode decides what Save does with the pending
 * changes. In File mode Save hands them to PrefsFile and forgets them only after the commit
 * succeeded.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/Paths.h"
#include "platform/storage/PrefsFile.h"
#include "platform/util/Log.h"

#include <memory>

namespace platform {
namespace {

enum class StoreMode { Closed, Memory, File, Unsaveable };

// The defaults here are the closed state: Close assigns a fresh PrefsState, so a new field is
// reset without further code as long as its default suits a closed store.
struct PrefsState {
    StoreMode mode = StoreMode::Closed;
    std::filesystem::path path;
    std::string problem;
    StoreIssue issue = StoreIssue::None;      // the problem found at Open
    StoreIssue saveIssue = StoreIssue::None;  // the cause of the last Save, when it failed
    std::filesystem::path setAside;  // an unusable store found at Open and kept under this name
    std::unique_ptr<PrefsFile> file;
    PrefsFile::Values values;
    PrefsFile::Changes pending;
    bool clearPending = false;  // DeleteAll since the last save: the file's rows go first
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Applies one change to both maps; nullopt means delete and is itself kept in pending, so that
// Save removes the row. The value is copied into values before it is moved into pending, and
// swapping the two steps would store a moved-from string. Pending holds one entry per key: setting
// a key to 1 and then 2 saves only 2.
void Change(const std::string& key, std::optional<PrefsFile::Value> value) {
    auto& s = State();
    if (value) s.values.insert_or_assign(key, *value);
    else s.values.erase(key);
    s.pending.insert_or_assign(key, std::move(value));
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    Close();
    auto& s = State();
    auto opened = PrefsFile::Open(file);
    s.path = file;
    // Taken before the outcome is known: even when the file cannot be written, PrefsFile may have
    // read values from it, and the game then starts from those.
    s.values = std::move(opened.values);
    s.setAside = opened.setAside;
    if (opened.file) {
        s.mode = StoreMode::File;
        s.file = std::move(opened.file);
        return true;
    }
    s.mode = StoreMode::Unsaveable;
    s.problem = std::move(opened.problem);
    // Unsaveable mode must not report None, since Issue() would then claim that saving works.
    s.issue = opened.issue == StoreIssue::None ? StoreIssue::WriteFailed : opened.issue;
    Log::ErrorOnce("PlayerPrefs:" + s.problem,
                   fmt::format("progress cannot be saved: {}. The game goes on and keeps progress in "
                               "memory only; nothing on disk was changed",
                               s.problem));
    return false;
}

bool PlayerPrefs::OpenDefault() { return Open(Paths::DataDir() / "prefs.sqlite"); }

void PlayerPrefs::UseMemory() {
    Close();
    State().mode = StoreMode::Memory;
}

void PlayerPrefs::Close() {
    auto& s = State();
    // Memory mode drops its changes silently, as they were never meant for a file. A pending
    // DeleteAll counts as one change.
    if (!s.pending.empty() || s.clearPending) {
        if (s.mode == StoreMode::File || s.mode == StoreMode::Unsaveable)
            Log::Warning("closing the progress store '{}' with {} unsaved changes; they are dropped",
                         s.path.string(), s.pending.size() + (s.clearPending ? 1 : 0));
    }
    // Also destroys the PrefsFile, and with it the database connection.
    s = PrefsState{};
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Change(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int def) {
    const auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Change(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PlayerPrefs::HasKey(const std::string& key) { return State().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) { Change(key, std::nullopt); }

// Earlier pending changes can go because the whole table is emptied first. Set a, DeleteAll, set
// b: the next Save deletes all rows and then writes b alone.
void PlayerPrefs::DeleteAll() {
    auto& s = State();
    s.values.clear();
    s.pending.clear();
    s.clearPending = true;
}

bool PlayerPrefs::Save() {
    auto& s = State();
    switch (s.mode) {
        case StoreMode::Memory:
            // The values already hold these changes; clearing only stops the pending list from
            // growing.
            s.pending.clear();
            s.clearPending = false;
            return true;
        case StoreMode::Closed:
            Log::ErrorOnce("PlayerPrefs.Save.closed",
                           "PlayerPrefs::Save with no store open: nothing was saved (call PlayerPrefs::OpenDefault "
                           "at start-up)");
            return false;
        case StoreMode::Unsaveable:
            // Open already said why, once; saying it again at every scene change helps nobody.
            Log::ErrorOnce("PlayerPrefs:" + s.problem, "progress cannot be saved: " + s.problem);
            return false;
        case StoreMode::File: break;
    }
    // This cannot hide an earlier failure: a failed commit leaves its changes or the clear flag in
    // place, so the next Save gets past this line and tries again.
    if (s.pending.empty() && !s.clearPending) return true;
    std::string error;
    // The clear flag and the changes go into the same transaction, so a failure cannot leave the
    // table emptied but not refilled. On failure Commit sets saveIssue, which Issue() then
    // reports.
    if (!s.file->Commit(s.clearPending, s.pending, error, s.saveIssue)) {
        Log::Error("could not save progress to '{}': {}; the {} changes stay in memory and the next save "
                   "tries again",
                   s.path.string(), error, s.pending.size());
        return false;
    }
    s.pending.clear();
    s.clearPending = false;
    s.saveIssue = StoreIssue::None;
    return true;
}

bool PlayerPrefs::IsPersistent() { return State().mode == StoreMode::File; }

std::filesystem::path PlayerPrefs::SetAsideFile() { return State().setAside; }

// Covers only problems found by Open. After a failed Save in File mode this stays empty, while
// Issue() gives the cause.
std::string PlayerPrefs::StoreProblem() {
    const auto& s = State();
    if (s.mode == StoreMode::Closed) return "no progress store is open";
    return s.problem;
}

StoreIssue PlayerPrefs::Issue() {
    const auto& s = State();
    switch (s.mode) {
        case StoreMode::Closed: return StoreIssue::NotOpen;
        case StoreMode::Memory: return StoreIssue::None;
        case StoreMode::Unsaveable: return s.issue;
        case StoreMode::File: return s.saveIssue;
    }
    return StoreIssue::None;
}

// In Unsaveable mode this is still the path given to Open, although nothing is written there.
std::filesystem::path PlayerPrefs::FilePath() {
    const auto& s = State();
    return s.mode == StoreMode::Memory ? std::filesystem::path{} : s.path;
}

}  // namespace platform
