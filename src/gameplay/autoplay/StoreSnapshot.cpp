/*
 * Turns the stored progress into comparable text from two sources: the preference store itself,
 * and the matching fields of a state dump. Both take their int and array keys from GameManager's
 * own tables, so a key added there turns up in both. The three list keys are spelled out by hand
 * instead, in kListKeys and again in StoredPart, and the two places have to agree.
 */
#include "gameplay/autoplay/StoreSnapshot.h"

#include "core/GameManager.h"
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kListKeys[] = {"ListMissionSystem", "ListHeroInfo", "listHeroBattle"};
}

std::vector<std::pair<std::string, std::string>> StoreSnapshot::Keys() {
    using platform::PlayerPrefs;
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& i : GameManager::StoredInts()) {
        std::string key(i.key);
        // The HasKey test keeps a missing int ("") distinct from a stored zero ("0").
        out.emplace_back(key, PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "");
    }
    for (const auto& a : GameManager::StoredIntArrays()) {
        std::string key(a.key);
        out.emplace_back(key, PlayerPrefs::GetString(key));
    }
    for (const char* key : kListKeys) out.emplace_back(key, PlayerPrefs::GetString(key));
    return out;
}

std::string StoreSnapshot::KeysJson() {
    platform::Json out = platform::Json::object();
    for (const auto& [k, v] : Keys()) out[k] = v;
    return out.dump();
}

std::string StoreSnapshot::StoredPart(const std::string& dump) {
    auto state = platform::JsonParse(dump);
    // Both sections must be present, because the lookups below index them without a further check.
    if (!state || !state->contains("GameManager") || !state->contains("DataController")) return "";
    const platform::Json& gm = (*state)["GameManager"];
    const platform::Json& dc = (*state)["DataController"];
    platform::Json out = platform::Json::object();
    // A field the section lacks still gets an entry, holding a default Json value, so the result
    // names the same keys for every dump.
    for (const auto& i : GameManager::StoredInts()) out[std::string(i.key)] = gm.value(std::string(i.key), platform::Json());
    for (const auto& a : GameManager::StoredIntArrays())
        out[std::string(a.key)] = gm.value(std::string(a.key), platform::Json());
    out["listHeroBattle"] = gm.value("listHeroBattle", platform::Json());
    out["ListHeroInfo"] = dc.value("ListHeroInfo", platform::Json());
    out["ListMissionSystem"] = dc.value("ListMissionSystem", platform::Json());
    return out.dump();
}
