/*
 * Holds the scene builders and preparation functions by name, and passes load requests and
 * questions about the active scene to the current engine. Registration needs no engine: both maps
 * live in one static that is created on first use.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

#include <map>

namespace platform {
namespace {
struct Registry {
    std::map<std::string, SceneBuilder> builders;
    std::map<std::string, std::function<std::vector<std::function<void()>>()>> preparations;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) { registry().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return registry().builders.count(name) != 0; }

const SceneBuilder* SceneManager::Builder(const std::string& name) {
    auto it = registry().builders.find(name);
    // Points into the map. Registering other scenes leaves the pointer valid, as std::map does not
    // move its entries; registering the same name again replaces the builder it points to.
    return it == registry().builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : registry().builders) names.push_back(name);
    return names;
}

void SceneManager::RegisterPreparation(const std::string& name, std::function<std::vector<std::function<void()>>()> jobs) {
    registry().preparations[name] = std::move(jobs);
}

std::vector<std::function<void()>> SceneManager::PreparationJobs(const std::string& name) {
    auto it = registry().preparations.find(name);
    // An empty function may have been registered, and calling one would throw, so it counts as no
    // preparation.
    if (it == registry().preparations.end() || !it->second) return {};
    return it->second();
}

bool SceneManager::LoadScene(const std::string& name) { return Engine::Current().LoadScene(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().activeSceneName(); }

std::string SceneManager::LoadingSceneName() {
    const Engine& engine = Engine::Current();
    // A finished or replaced background load has isDone set and is passed over, so the answer then
    // comes from the pending scene name.
    if (const AsyncOperation* load = engine.backgroundLoad(); load && !load->isDone) return load->sceneName;
    return engine.pendingSceneName();
}

}  // namespace platform
