// Checks that a development start straight into a scene kept the player's stored progress: the
// store the run began with (tests/fixtures/prefs-v1.sqlite) still holds its values after the run's
// saves. Usage: smoke_direct_scene WORK
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: smoke_direct_scene WORK\n");
        return 2;
    }
    platform::Log::SetQuiet(true);
    if (!platform::PlayerPrefs::Open(std::string(argv[1]) + "/data/prefs.sqlite")) {
        std::fprintf(stderr, "the store cannot be opened\n");
        return 1;
    }
    struct Expect {
        const char* key;
        int value;
    };
    const Expect expected[] = {{"totalCoin", 12875}, {"tutorial", 10}, {"key_stage", 7}, {"totalGem", 45}, {"idHeroLeader", 3}};
    int faults = 0;
    for (const Expect& e : expected) {
        int got = platform::PlayerPrefs::GetInt(e.key, -1);
        if (got != e.value) {
            std::fprintf(stderr, "%s is %d, the store held %d before the run\n", e.key, got, e.value);
            ++faults;
        }
    }
    if (platform::PlayerPrefs::GetString("ListHeroInfo").find("\"level\"") == std::string::npos) {
        std::fprintf(stderr, "ListHeroInfo lost its records\n");
        ++faults;
    }
    if (faults) return 1;
    std::printf("the stored progress survived a start straight into the menu\n");
    return 0;
}
