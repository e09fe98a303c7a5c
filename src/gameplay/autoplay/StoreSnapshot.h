#pragma once
// The player's stored progress as the soak compares it: the 24 stored keys as the store holds them,
// and the stored part of the game's state (the fields those keys are saved from) as JSON, taken
// from the state dump so that it names every field the way --dump-state does.
#include <string>
#include <utility>
#include <vector>

class StoreSnapshot {
public:
    // Every stored key with its value as text (ints in decimal; "" for a key the store lacks).
    static std::vector<std::pair<std::string, std::string>> Keys();
    static std::string KeysJson();
    // The stored fields of a state dump (DumpStateJson's text): GameManager's stored ints, arrays
    // and listHeroBattle, DataController's ListHeroInfo and ListMissionSystem. Empty for a text
    // that is not a dump.
    static std::string StoredPart(const std::string& dump);
};
