/*
 * Moves progress between the game's live fields and PlayerPrefs. SaveGame and LoadGame walk the
 * same GameManager tables of ints and int arrays and then the same three JSON lists, so an entry
 * added to one of those tables is both written and read. The table entries refer to the live
 * fields themselves, so a load changes game state directly. Each load helper checks presence, then
 * kind, size or syntax, and touches its field last. Two process-wide flags link the directions:
 * over an existing store, SaveGame refuses until this run has loaded or saved once.
 */
#include "core/SaveGameController.h"

#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/IntArrayPrefs.h"
#include "core/JsonHelper.h"
#include "core/SaveStatusMarker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <algorithm>

using platform::Log;
using platform::PlayerPrefs;

namespace {

constexpr const char* kListMissionSystem = "ListMissionSystem";
constexpr const char* kListHeroInfo = "ListHeroInfo";
constexpr const char* kListHeroBattle = "listHeroBattle";

// PlayerPrefs answers the default for a value of the other kind; asking with two different
// defaults tells "holds this kind" from "holds the other kind".
bool HoldsInt(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1); }
// A stored text comes back unchanged from both calls and compares equal; a stored number gives the
// two different defaults, so the result is false. An absent key also gives false, which is why
// callers test HasKey first.
bool HoldsString(const std::string& key) { return PlayerPrefs::GetString(key, "") == PlayerPrefs::GetString(key, "?"); }

void LoadInt(const std::string& key, int& field) {
    if (!PlayerPrefs::HasKey(key)) return;
    // Without this check GetInt would answer a default for a text value, and that default would
    // silently replace the current one.
    if (!HoldsInt(key)) {
        Log::Error("stored {} holds text where a whole number belongs; keeping the current value {}", key, field);
        return;
    }
    field = PlayerPrefs::GetInt(key);
}

// Shorter arrays are refused because every user indexes the field up to its full length; a longer
// one (a later version with more heroes, say) gives what fits.
void LoadIntArray(const std::string& key, std::span<int> field) {
    if (!PlayerPrefs::HasKey(key)) return;
    std::vector<int> stored = IntArrayPrefs::Read(key);
    // For a field of 6 entries, 4 stored ones leave it untouched as a whole, while 8 stored ones
    // fill it with the first 6. Values are never mixed from both sources.
    if (stored.size() < field.size()) {
        Log::Warning("stored {} has {} entries where {} are needed; keeping the current values", key, stored.size(),
                     field.size());
        return;
    }
    if (stored.size() > field.size())
        Log::Warning("stored {} has {} entries; the game uses the first {} and drops the rest", key, stored.size(),
                     field.size());
    std::copy_n(stored.begin(), field.size(), field.begin());
}

template <class T> void LoadList(const std::string& key, std::vector<T>& field) {
    if (!PlayerPrefs::HasKey(key)) return;
    if (!HoldsString(key)) {
        Log::Error("stored {} holds a number where a JSON list belongs; keeping the current list", key);
        return;
    }
    std::string error;
    // Parsed into a separate list so that a failure halfway cannot leave the field partly filled.
    // A readable list replaces the field whole, without merging: records that exist only in memory
    // are dropped.
    auto list = JsonHelper::FromJson<T>(PlayerPrefs::GetString(key), &error);
    if (!list) {
        Log::Error("stored {} is not a readable list ({}); keeping the current list of {} entries", key, error,
                   field.size());
        return;
    }
    field = std::move(*list);
}

}  // namespace

bool SaveGameController::SaveGame() {
    // The "tutorial" key is the probe for earlier progress. On a store without it there is nothing
    // to overwrite, so the first save goes through even when no load has run.
    if (!loadedOnce_ && !savedOnce_ && PlayerPrefs::HasKey("tutorial")) {
        platform::Log::Error("not saving: the stored progress was not loaded in this run, and saving now would write "
                             "the defaults over it (load it with SaveGameController::LoadGame first)");
        return false;
    }
    for (const auto& stored : GameManager::StoredInts()) PlayerPrefs::SetInt(std::string(stored.key), *stored.field);
    // Store() can only refuse a write once the store can; the save goes on with the next key either way.
    for (const auto& stored : GameManager::StoredIntArrays())
        IntArrayPrefs::Store(std::string(stored.key), stored.field);
    PlayerPrefs::SetString(kListMissionSystem, JsonHelper::ToJson(DataController::ListMissionSystem, true));
    PlayerPrefs::SetString(kListHeroInfo, JsonHelper::ToJson(DataController::ListHeroInfo, true));
    PlayerPrefs::SetString(kListHeroBattle, JsonHelper::ToJson(GameManager::listHeroBattle, true));
    const bool saved = PlayerPrefs::Save();
    // Set even when the commit failed. The values are already in PlayerPrefs, so the probe above
    // may now find its key, and without this flag a retry in a run that never loaded would be
    // refused.
    savedOnce_ = true;
    return saved;
}

void SaveGameController::LoadGame() {
    for (const auto& stored : GameManager::StoredInts()) LoadInt(std::string(stored.key), *stored.field);
    for (const auto& stored : GameManager::StoredIntArrays()) LoadIntArray(std::string(stored.key), stored.field);
    LoadList(kListMissionSystem, DataController::ListMissionSystem);
    LoadList(kListHeroInfo, DataController::ListHeroInfo);
    LoadList(kListHeroBattle, GameManager::listHeroBattle);
    // Set whatever the helpers found, so a later save writes the kept in-memory value for each key
    // that was missing or refused.
    loadedOnce_ = true;
}

SaveGameController::Notice SaveGameController::SaveNotice() {
    using platform::StoreIssue;
    const std::string folder = PlayerPrefs::FilePath().parent_path().string();
    // A current problem takes precedence over the news of a recovered store; None leaves the
    // switch and reaches that check below.
    switch (PlayerPrefs::Issue()) {
        case StoreIssue::None: break;
        case StoreIssue::NotWritable: return {"UIText/Store_NotWritable", folder};
        case StoreIssue::DiskFull: return {"UIText/Store_DiskFull", folder};
        case StoreIssue::InUse: return {"UIText/Store_InUse", folder};
        case StoreIssue::Unusable: return {"UIText/Store_Unusable", folder};
        case StoreIssue::WriteFailed:
        case StoreIssue::NotOpen: return {"UIText/Store_WriteFailed", {}};
    }
    // Saving works again, in a new store: the old file is kept, and the player should know where.
    if (auto kept = PlayerPrefs::SetAsideFile(); !kept.empty()) return {"UIText/StoreRecovered", kept.filename().string()};
    return {};
}

bool SaveGameController::ProgressIsSaved() { return PlayerPrefs::Issue() == platform::StoreIssue::None; }

bool SaveGameController::BeforeAwake() {
    // The base's answer is returned unchanged: how the load went has no influence on which
    // instance stays.
    bool kept = Persistent::BeforeAwake();
    LoadGame();
    return kept;
}

void SaveGameController::Start() {
    SaveStatusMarker::Instance();
    // Calling an empty std::function throws, so a run that never set the hook has to skip it.
    if (onFirstActive) onFirstActive();
}

// The result can be dropped because SaveStatusMarker polls the store's state and shows a failure
// by itself.
void SaveGameController::OnApplicationPause(bool /*paused*/) { SaveGame(); }

void SaveGameController::OnApplicationQuit() { SaveGame(); }
