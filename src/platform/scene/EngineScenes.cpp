// Engine's scene loads (at once or in the background with preparation jobs) and the application's
// pause, teardown and quit.
#include "platform/scene/Engine.h"

#include "platform/scene/EngineInvokeEntry.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace platform {

// ---- scenes ---------------------------------------------------------------------------------------

bool Engine::LoadScene(const std::string& name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("no scene named '{}' (register its builder with SceneManager::Register)", name);
        return false;
    }
    pendingScene_ = name;
    if (asyncLoad_) {
        // A background load still running is replaced: it ends (cancelled) so nobody waits on it.
        Log::Warning("loading '{}' replaces the background load of '{}'", name, asyncLoad_->sceneName);
        asyncLoad_->cancelled = true;
        asyncLoad_->isDone = true;
        asyncLoad_.reset();
    }
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("no scene named '{}' (register its builder with SceneManager::Register)", name);
        return nullptr;
    }
    if (asyncLoad_) {
        Log::Warning("the background load of '{}' replaces that of '{}'", name, asyncLoad_->sceneName);
        asyncLoad_->cancelled = true;
        asyncLoad_->isDone = true;
    }
    asyncLoad_ = std::make_shared<AsyncOperation>(name);
    asyncLoad_->jobs = SceneManager::PreparationJobs(name);
    return asyncLoad_;
}

void Engine::ApplyPendingSceneLoad() {
    if (asyncLoad_ && pendingScene_.empty()) {
        // Held by value: a preparation job may start another load, which replaces asyncLoad_ and
        // would otherwise free the operation (and the job) that is running.
        std::shared_ptr<AsyncOperation> op = asyncLoad_;
        // One preparation job per frame; a load with no jobs is ready on its second frame.
        if (op->jobsDone < op->jobs.size()) {
            op->jobs[op->jobsDone++]();
        } else {
            ++op->framesWaited;
        }
        // A job that started another load ended this one as cancelled; the new load runs its own
        // jobs from the next frame on and is never activated in this one's place.
        if (asyncLoad_ == op) {
            size_t total = std::max<size_t>(op->jobs.size(), 1);
            size_t done = op->jobs.empty() ? static_cast<size_t>(std::min(op->framesWaited, 1)) : op->jobsDone;
            // Exactly 0.9 once every job has run: 0.9f * 3 / 3 rounds to just below 0.9 in float.
            op->progress = done >= total ? 0.9f : 0.9f * static_cast<float>(done) / static_cast<float>(total);
            if (op->progress >= 0.9f && op->allowSceneActivation) {
                asyncLoad_.reset();
                ApplySceneLoad(op->sceneName);
                op->progress = 1.f;
                op->isDone = true;
            }
        }
    }
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        ApplySceneLoad(name);
    }
}

void Engine::ApplySceneLoad(const std::string& name) {
    const SceneBuilder* builder = SceneManager::Builder(name);
    if (!builder) return;
    // Everything that does not survive scene loads goes, roots first.
    DestroyAllWhere([](const GameObject& o) { return !o.persistent_; });
    anyDead_ = true;
    Sweep();
    // The calls of the destroyed are skipped when they come up; those of a whole scene leave the
    // queue now, with what they captured.
    if (callerGone_) {
        callerGone_ = false;
        EraseFinishedInvokes(true);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    activeScene_ = name;
    Time::timeSinceLevelLoad = 0.0;
    BeginBuild();
    (*builder)();
    EndBuild();
}

// ---- application ----------------------------------------------------------------------------------

void Engine::SetApplicationPaused(bool paused) {
    for (GameObject* o : AllObjects(false))
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->alive() && c->awoken_) c->OnApplicationPause(paused);
        }
}

// Destroys every live object that matches, roots first. The hooks of the destroyed may create
// objects (and so grow the lists): the walk goes over snapshots and repeats until nothing that
// matches is left, so nothing made during the teardown slips into the next scene.
void Engine::DestroyAllWhere(const std::function<bool(const GameObject&)>& match) {
    for (int round = 0; round < 16; ++round) {
        std::vector<Ref<GameObject>> roots, rest;
        for (const auto* list : {&objects_, &pending_})
            for (const auto& o : *list)
                if (o->alive() && match(*o)) (o->transform_.parent_ ? rest : roots).emplace_back(o.get());
        if (roots.empty() && rest.empty()) return;
        for (auto& o : roots)
            if (o) DestroyTree(*o);
        for (auto& o : rest)
            if (o) DestroyTree(*o);
    }
    Log::Error("objects kept creating objects while being destroyed; some were left (check their OnDestroy)");
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (GameObject* o : AllObjects(false))
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->alive() && c->awoken_) c->OnApplicationQuit();
        }
    DestroyAllWhere([](const GameObject&) { return true; });
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    for (const QueuedInvoke& q : invokes_) q.entry->cancelled = true;
    EraseFinishedInvokes(false);
    anyDead_ = true;
}

}  // namespace platform
