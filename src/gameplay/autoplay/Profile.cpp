/*
 * Holds a fixed table of three progress presets and writes a chosen one over the game's static
 * state. A lookup by name returns a copy, or nothing for an unknown name; Apply then sets the
 * run's globals and the hero records, and nothing here puts the old values back.
 */
#include "gameplay/autoplay/Profile.h"

#include "core/DataController.h"
#include "core/GameManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<Profile, 3> kProfiles{{
    {"fresh", 3, 1, 1, 0, 1, 0},
    {"mid", 6, 20, 3, 1, 3, 0},
    {"maxed", 10, 50, 5, 3, 5, 1},
}};

}  // namespace

std::span<const Profile> Profile::All() { return kProfiles; }

std::optional<Profile> Profile::Named(std::string_view name) {
    for (const Profile& p : kProfiles)
        if (p.name == name) return p;
    return std::nullopt;
}

void Profile::Apply(int stage) const {
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::stage = std::clamp(stage, 0, GameManager::kLastStage);
    GameManager::idHeroLeader = 0;
    GameManager::listHeroBattle = {1, 2};
    GameManager::maxHeroBattle = heroes;
    GameManager::coinStage = 0;
    GameManager::killStage = 0;
    GameManager::totalReplay = 0;
    GameManager::unlockCoinBig = bigCoin;
    // Raised but not lowered: starting at stage 2 leaves a key_stage of 5 at 5.
    GameManager::key_stage = std::max(GameManager::key_stage, GameManager::stage);
    GameManager::unlockHero.fill(0);
    GameManager::levelItemSupport.fill(support);
    GameManager::idBuffGamePlay.fill(0);
    auto& infos = DataController::ListHeroInfo;
    // Ids count from 0, so heroes = 3 unlocks 0, 1 and 2; the others return to level 1.
    for (int id = 0; id < GameManager::kHeroKinds; ++id) {
        const bool unlocked = id < heroes;
        GameManager::unlockHero[static_cast<size_t>(id)] = unlocked ? 1 : 0;
        HeroInfo info = HeroInfo::Create(id, unlocked ? level : 1, unlocked ? skill : 1, unlocked ? tier : 0, 0, 0);
        auto it = std::find_if(infos.begin(), infos.end(), [id](const HeroInfo& h) { return h.id == id; });
        if (it != infos.end()) *it = info;
        else infos.push_back(info);
    }
}
