#pragma once
// Scenes are built by code: a registry maps each scene name to a builder that creates the scene's
// objects. Loading a scene destroys every object that was not kept with DontDestroyOnLoad, then
// runs the builder (inside one build, so every object's Awake sees the whole scene).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using SceneBuilder = std::function<void()>;

// A background scene load. `progress` climbs from 0 to 0.9 while the scene's preparation jobs run
// (one per frame); at 0.9 the scene is ready and waits for `allowSceneActivation`; it is applied
// at step 7 of the frame after activation is allowed, and then `isDone` is true with progress 1.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : sceneName(std::move(scene)) {}
    std::string sceneName;
    float progress = 0.f;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool cancelled = false;  // replaced by another load before it was applied (isDone is set too)
    std::vector<std::function<void()>> jobs;  // preparation work, run one per frame
    size_t jobsDone = 0;
    int framesWaited = 0;
};

class SceneManager {
public:
    // Registers (or replaces) the builder of a scene.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static const SceneBuilder* Builder(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Preparation work for a background load of the scene (rasterising its art …); optional.
    static void RegisterPreparation(const std::string& name, std::function<std::vector<std::function<void()>>()> jobs);
    static std::vector<std::function<void()>> PreparationJobs(const std::string& name);

    // Loads at the end of this frame. An unregistered name is logged and changes nothing.
    static bool LoadScene(const std::string& name);
    // Starts a background load; nullptr (logged) for an unregistered name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::string ActiveSceneName();
    // The scene a load under way will bring: a background load not yet applied, else a load at
    // the end of this frame; empty when no load is under way.
    static std::string LoadingSceneName();
};

}  // namespace platform
