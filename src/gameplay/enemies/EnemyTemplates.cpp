/*
 * Turns enemy ids into template paths and creates objects from such paths. Both Instance overloads
 * go through Known first, so a missing template yields a null pointer, which callers have to
 * check, and Instantiate is not called.
 */
#include "gameplay/enemies/EnemyTemplates.h"

#include "core/GameManager.h"
#include "gameplay/enemies/EnemiesController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <fmt/format.h>

#include <set>

namespace {

std::string NameOf(int idEnemy) {
    // An id outside the name table becomes a marker such as "#-1", so a path built from it shows
    // the bad id and the table is not read out of range.
    if (idEnemy < 0 || idEnemy >= static_cast<int>(GameManager::nameEnemies.size())) return fmt::format("#{}", idEnemy);
    return std::string(GameManager::nameEnemies[static_cast<size_t>(idEnemy)]);
}

}  // namespace

std::string EnemyTemplates::HeadPath(int idEnemy) { return kHeadPrefix + NameOf(idEnemy); }
std::string EnemyTemplates::TailPath(int idEnemy) { return kTailPrefix + NameOf(idEnemy); }

bool EnemyTemplates::Known(const std::string& path) {
    // An empty path is turned down silently; only a non-empty path without a template is logged.
    if (path.empty()) return false;
    if (platform::Resources::Has(path)) return true;
    platform::Log::ErrorOnce("EnemyTemplates." + path,
                             fmt::format("no resource template at '{}': nothing is created for it and the stage "
                                         "goes on (register it in the enemies' templates.cpp)",
                                         path));
    return false;
}

platform::GameObject* EnemyTemplates::Instance(const std::string& path, platform::Vector3 position, float rotation) {
    return Known(path) ? platform::Resources::Instantiate(path, position, rotation) : nullptr;
}

platform::GameObject* EnemyTemplates::Instance(const std::string& path, platform::Transform* parent) {
    return Known(path) ? platform::Resources::Instantiate(path, parent) : nullptr;
}

std::vector<std::string> EnemyTemplates::AllPaths() {
    // The set drops duplicates and sorts, so the result comes in path order, not in id order.
    std::set<std::string> paths{kTutorial, EnemiesController::kEffectFreeze};
    for (int id = 0; id < static_cast<int>(GameManager::nameEnemies.size()); ++id) {
        paths.insert(HeadPath(id));
        paths.insert(TailPath(id));
    }
    return {paths.begin(), paths.end()};
}
