// Checks what a first play on a fresh install leaves behind (see first_play.txt): the state dump's
// chain holds heroes 1 and 2, and the store in the data folder holds every one of the 24 keys of
// the stored progress. Usage: smoke_first_play WORK
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The stored keys, as the stored format fixes them (written out here, not taken from the game, so
// a key the game forgets to write shows).
const char* const kStoredKeys[] = {
    "key_sound",  "key_music",   "key_stage",    "key_rate",     "totalGem",          "totalCoin",
    "totalReplay", "coinStage",  "killStage",    "topCoinStage", "topKillStage",      "stage",
    "tutorial",   "idHeroLeader", "unlockCoinBig", "maxHeroBattle", "_saveDay",       "unlockHero",
    "levelItemSupport", "idBuffGamePlay", "BonusDailyRewards", "ListMissionSystem", "ListHeroInfo",
    "listHeroBattle",
};

int faults = 0;
void Fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WORK\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = argv[1];
    platform::Log::SetQuiet(true);

    std::ifstream dumpFile(work / "state.json");
    std::string text{std::istreambuf_iterator<char>(dumpFile), std::istreambuf_iterator<char>()};
    std::string error;
    auto dump = platform::JsonParse(text, &error);
    if (!dump) {
        Fault("state.json is not readable JSON: " + (error.empty() ? "missing" : error));
    } else {
        const platform::Json chain = dump->value("GameManager", platform::Json::object()).value("listHeroBattle", platform::Json());
        if (chain != platform::Json::array({1, 2})) Fault("listHeroBattle is " + chain.dump() + ", expected [1,2]");
    }

    const auto store = work / "data" / "prefs.sqlite";
    if (!std::filesystem::is_regular_file(store)) {
        Fault("no store at " + store.string());
    } else {
        platform::PlayerPrefs::Open(store);
        int present = 0;
        for (const char* key : kStoredKeys) {
            if (platform::PlayerPrefs::HasKey(key)) ++present;
            else Fault(std::string("the store lacks the key ") + key);
        }
        platform::PlayerPrefs::Close();
        std::printf("store holds %d of %zu keys\n", present, std::size(kStoredKeys));
    }
    return faults == 0 ? 0 : 1;
}
