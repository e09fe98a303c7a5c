/*
 * Gathers the templates and characters a stage can put on screen into one list of art to load.
 * Heroes come from the game state, enemies from the tutorial flag or the stage's spawn table, and
 * drops from a default-built controller. Templates pile up in one vector that becomes the result
 * at the end, with the food characters added last.
 */
#include "gameplay/hud/StageArt.h"

#include "core/DataController.h"
#include "core/GameManager.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/heroes/HeroTemplates.h"
#include "gameplay/pickups/DropGamePlayController.h"
#include "gameplay/pickups/EffectMap.h"
#include "gameplay/pickups/FoodDrop.h"
#include "gameplay/pickups/HeroesTrigger.h"
#include "gameplay/pickups/SupportItemStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

using Spawn = platform::PreparedArt::Spawn;

namespace {

// The drop controller's templates: every drop, hero food and the death puff, read from a stand-in
// that is never put on an object (its configured values are what the stage's controller has).
std::vector<Spawn> Drops() {
    const DropGamePlayController d;
    std::vector<Spawn> drops;
    for (const std::string* path : {&d.CoinDrop, &d.Coin5Drop, &d.Coin10Drop, &d.HeroFoodDrop, &d.BombDrop,
                                    &d.TreasuresDrop, &d.FreezeDrop, &d.AttackDrop, &d.ShieldDrop, &d.HpDrop,
                                    &d.MagnetDrop, &d.EffDeath})
        drops.push_back({*path});
    return drops;
}

}  // namespace

platform::PreparedArt StageArt::ForStage(int stage) {
    std::vector<Spawn> templates;
    // The leader, the run's heroes and every unlocked hero that hero food may bring.
    std::vector<int> heroes{GameManager::idHeroLeader};
    heroes.insert(heroes.end(), GameManager::listHeroBattle.begin(), GameManager::listHeroBattle.end());
    // Marks where the run's own heroes end, so it must be taken before the unlocked ones are
    // appended. With leader 3, battle list {5} and 3, 5, 7 unlocked, the list is 3, 5, 3, 5, 7 and
    // this is 2: only 7, at index 4, gets food art, because 3 and 5 were already seen.
    const size_t inRun = heroes.size();
    for (int id = 0; id < GameManager::kHeroKinds; ++id)
        if (GameManager::unlockHero[static_cast<size_t>(id)] > 0) heroes.push_back(id);
    std::vector<int> seen;
    platform::PreparedArt food;
    for (size_t i = 0; i < heroes.size(); ++i) {
        int id = heroes[i];
        // Drops ids outside the hero range as well as repeats; the first occurrence wins, so a run
        // hero never counts as a food hero.
        if (id < 0 || id >= GameManager::kHeroKinds || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        const HeroInfo* info = DataController::GetHeroByID(id);
        // A hero without table data falls back to "set 0".
        templates.push_back({HeroTemplates::TailPath(id), 0.f, fmt::format("set {}", info ? info->quality : 0)});
        if (i >= inRun) food.Character(fmt::format("SkeletonHero/{}", id), FoodDrop::kHeroSkin, FoodDrop::kHeroHeight);
    }

    // The tutorial flag outranks the stage number. Otherwise a stage outside the spawn table adds
    // no enemies, and the rest is still prepared.
    if (GameManager::tutorial == GameManager::kTutorialNotPlayed) {
        templates.push_back({EnemyTemplates::kTutorial});
    } else if (stage >= 0 && stage < static_cast<int>(GameManager::IdEnemiesSpawn.size())) {
        for (int kind : GameManager::IdEnemiesSpawn[static_cast<size_t>(stage)]) {
            templates.push_back({EnemyTemplates::HeadPath(kind)});
            templates.push_back({EnemyTemplates::TailPath(kind)});
        }
    }

    for (Spawn& drop : Drops()) templates.push_back(std::move(drop));
    templates.push_back({HeroesTrigger::kEffCoin});
    templates.push_back({EffectMap::kBombTemplate, SupportItemStats::Current().bombScale});

    platform::PreparedArt art = platform::PreparedArt::Of(templates);
    art.Add(food);
    return art;
}
