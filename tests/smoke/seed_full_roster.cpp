// Writes the store of a player who has finished the tutorial and unlocked every hero, with all ten
// heroes in the run's chain (leader Ahelaza, then heroes 1 … 9) and the tiers spread over the four
// skins, so that a run of the real game reaches a full chain from the title screen.
// Usage: smoke_seed_full_roster WORK [LEADER]   (writes WORK/data/prefs.sqlite)
// With LEADER (a hero id), that hero leads a short chain of three instead (tools/hero-skills-sheet).
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s WORK [LEADER]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = std::filesystem::path(argv[1]) / "data";
    std::filesystem::create_directories(data);
    platform::Log::SetQuiet(true);
    if (!platform::PlayerPrefs::Open(data / "prefs.sqlite")) {
        std::fprintf(stderr, "cannot open the store in %s: %s\n", data.string().c_str(),
                     platform::PlayerPrefs::StoreProblem().c_str());
        return 1;
    }
    GameManager::ResetToDefaults();
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::idHeroLeader = 0;
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    if (argc == 3) {
        const int leader = std::atoi(argv[2]);
        if (leader < 0 || leader >= GameManager::kHeroKinds) {
            std::fprintf(stderr, "the leader must be a hero id 0 … 9, not %s\n", argv[2]);
            return 2;
        }
        GameManager::idHeroLeader = leader;
        GameManager::listHeroBattle = {(leader + 1) % GameManager::kHeroKinds, (leader + 2) % GameManager::kHeroKinds};
    }
    for (int id = 0; id < GameManager::kHeroKinds; ++id) {
        GameManager::unlockHero[id] = 1;
        DataController::ListHeroInfo.push_back(HeroInfo::Create(id, 1 + id, 1, id % 4, 0, 0));
    }
    bool saved = SaveGameController::SaveGame();
    platform::PlayerPrefs::Close();
    if (!saved) {
        std::fprintf(stderr, "the store did not take the progress\n");
        return 1;
    }
    std::printf("store seeded: ten heroes unlocked, all in the chain\n");
    return 0;
}
