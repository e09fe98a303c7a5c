// Reads a data folder's stored progress for the soak (tools/soak), in a process of its own, the
// way the next start of the game would:
//   soak_store keys DATA_DIR           prints the 24 stored keys and their values as one JSON line
//   soak_store reload DATA_DIR DUMP    loads the store into a fresh game state and compares its
//                                      stored fields with a --dump-state file written at exit:
//                                      exit 0 when they are the same, 1 (with both) when not
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "core/StateDump.h"
#include "gameplay/autoplay/StoreSnapshot.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "keys" && argc == 3) || (command == "reload" && argc == 4))) {
        std::fprintf(stderr, "usage: %s keys DATA_DIR | reload DATA_DIR DUMP.json\n", argv[0]);
        return 2;
    }
    platform::Log::SetQuiet(true);
    const std::filesystem::path store = std::filesystem::path(argv[2]) / "prefs.sqlite";
    if (!platform::PlayerPrefs::Open(store)) {
        std::fprintf(stderr, "cannot open the store %s: %s\n", store.string().c_str(),
                     platform::PlayerPrefs::StoreProblem().c_str());
        return 1;
    }
    if (command == "keys") {
        std::printf("%s\n", StoreSnapshot::KeysJson().c_str());
        return 0;
    }
    std::ifstream in(argv[3], std::ios::binary);
    const std::string dump{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string expected = StoreSnapshot::StoredPart(dump);
    if (expected.empty()) {
        std::fprintf(stderr, "%s is not a state dump\n", argv[3]);
        return 1;
    }
    GameManager::ResetToDefaults();
    DataController::Clear();
    SaveGameController::LoadGame();
    const std::string loaded = StoreSnapshot::StoredPart(DumpStateJson());
    if (loaded == expected) return 0;
    std::fprintf(stderr, "the store does not reload to the state at exit:\n  at exit %s\n  reloaded %s\n", expected.c_str(),
                 loaded.c_str());
    return 1;
}
