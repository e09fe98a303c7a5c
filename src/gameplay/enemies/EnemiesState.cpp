/*
 * Builds the "Enemies" section as JSON text from the live enemies and the spawner. Json() reads
 * the scene afresh unless the spawner and the enemies are both gone and last_ holds a text, which
 * it then returns instead. Snapshot() fills last_, so it has to run while the scene still exists.
 */
#include "gameplay/enemies/EnemiesState.h"

#include "core/GameManager.h"
#include "core/StateDump.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

// The initialiser runs for its side effect, the registration; the constant itself is not read. The
// lambda puts off building the section until it is called.
const bool registered = RegisterStateSection("Enemies", [] { return EnemiesState::Json(); });

SpawnEnemiesController* Spawner() {
    // Current() is asked only after HasCurrent() confirms an engine, so without one the spawner is
    // simply null.
    if (!platform::Engine::HasCurrent()) return nullptr;
    return platform::Engine::Current().FindObjectOfType<SpawnEnemiesController>();
}

OrderedJson Live() {
    OrderedJson live = OrderedJson::array();
    const auto& all = GameManager::AllEnemies;
    auto indexOf = [&all](const platform::GameObject* o) {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == o) return static_cast<int>(i);
        return -1;
    };
    for (const auto& object : all) {
        auto* enemy = object ? object->GetComponent<EnemiesController>() : nullptr;
        if (!enemy) continue;
        platform::Vector2 at = enemy->Position();
        OrderedJson e = OrderedJson::object();
        e["kind"] = enemy->idEnemy;
        e["name"] = object->name;
        e["head"] = enemy->isHead;
        if (!enemy->isHead) {
            MovementEnemies* movement = enemy->movementEnemies.get();
            e["headIndex"] = movement ? indexOf(&movement->gameObject()) : -1;
        }
        e["health"] = enemy->currentHealth;
        e["healthMax"] = enemy->healthMax;
        e["armor"] = enemy->armor;
        e["position"] = {at.x, at.y};
        e["fadedIn"] = enemy->isTrigger;
        e["frozen"] = enemy->isFreeze;
        live.push_back(std::move(e));
    }
    return live;
}

OrderedJson SpawnerJson(const SpawnEnemiesController& s) {
    // A ListNumber too short for the index counts as 0 instead of being read out of range.
    auto quota = [&s](int i) { return i < static_cast<int>(s.ListNumber.size()) ? s.ListNumber[static_cast<size_t>(i)] : 0; };
    return OrderedJson{{"stage", s.crrStage},
                       {"turnsTaken", s.turnsTaken},
                       {"enemiesCreated", s.countEnemies},
                       {"enemiesKilled", s.countKilled},
                       {"singlesLeft", quota(SpawnEnemiesController::kSingle)},
                       {"chainsLeft", quota(SpawnEnemiesController::kChain)},
                       {"maxEnemies", s.MaxEnemies()}};
}

}  // namespace

std::string EnemiesState::Json() {
    SpawnEnemiesController* spawner = Spawner();
    if (!spawner && GameManager::AllEnemies.empty() && !last_.empty()) return last_;
    OrderedJson section = OrderedJson::object();
    section["live"] = Live();
    section["spawner"] = spawner ? SpawnerJson(*spawner) : OrderedJson(nullptr);
    return section.dump();
}

void EnemiesState::Snapshot() {
    // Emptied first, because Json() would otherwise hand back the old text when the spawner and
    // the enemies are gone, and an outdated picture would be kept as the new one.
    last_.clear();
    last_ = Json();
}
