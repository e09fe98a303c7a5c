#include "platform/scene/Engine.h"

#include "platform/scene/EngineInvokeEntry.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <cassert>

// Index: construction · objects · activation · destroy · frame · scenes · application.
// Scheduled calls, routines and delayed destroys are in EngineTiming.cpp.

namespace platform {
namespace {
Engine* g_current = nullptr;
}  // namespace

// ---- construction ---------------------------------------------------------------------------------

Engine::Engine(EngineOptions options) : options_(options) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    Time::Reset();
    Random::InitState(options.seed);
}

Engine::~Engine() {
    Shutdown();
    // Modules go before the objects' memory so that they can still look at what they refer to;
    // newest first, and each leaves the index before it is deleted, so that a module's destructor
    // can still find the modules it was built on.
    while (!modules_.empty()) {
        std::unique_ptr<EngineModule> last = std::move(modules_.back());
        modules_.pop_back();
        std::replace(moduleSlots_.begin(), moduleSlots_.end(), last.get(), static_cast<EngineModule*>(nullptr));
        last.reset();
    }
    objects_.clear();
    pending_.clear();
    for (auto& fn : teardowns_) fn();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running (create an Engine or a Harness first)");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- objects --------------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->id_ = nextObjectId_++;
    if (parent && (!parent->gameObject().alive() || parent->gameObject().dying_)) {
        Log::Error("'{}' was to be created under '{}', which is being destroyed; it is created at the root",
                   raw->name, parent->gameObject().name);
        parent = nullptr;
    }
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->RefreshActiveInHierarchy();
        raw->persistent_ = parent->gameObject().persistent_;
    }
    raw->everActive_ = raw->activeInHierarchy();
    pending_.push_back(std::move(object));
    return raw;
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size() + pending_.size());
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (o->alive() && (includeInactive || o->activeInHierarchy())) out.push_back(o.get());
    return out;
}

GameObject* Engine::FindObject(std::string_view name, bool includeInactive) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (o->alive() && o->name == name && (includeInactive || o->activeInHierarchy())) return o.get();
    return nullptr;
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // Awake (then OnEnable) in the order the components were added. The list is taken out first:
    // an Awake that instantiates a template opens a build of its own, whose components wake at
    // its own end, inside that Awake, while the siblings still waiting here keep their turn.
    // (Raw pointers are safe here: nothing is freed before the end of the frame.)
    std::vector<Component*> batch;
    batch.swap(deferredAwake_);
    for (Component* c : batch) {
        if (!c->alive() || c->awoken_) continue;
        if (!c->owner_->activeInHierarchy()) continue;  // awakes when its object is activated
        AwakeComponent(c);
        if (c->alive() && c->enabled_) EnableComponent(c);
    }
}

void Engine::OnComponentAttached(Component* c) {
    // An object the update walks passed over as having nothing to update has something now.
    GameObject* o = c->owner_;
    if (o->merged_ && !(o->inUpdateWalk_[0] && o->inUpdateWalk_[1])) updateWalkStale_[0] = updateWalkStale_[1] = true;
    if (buildDepth_ > 0) {
        deferredAwake_.push_back(c);
        return;
    }
    if (!c->owner_->activeInHierarchy()) return;
    AwakeComponent(c);
    if (c->alive() && c->enabled_) EnableComponent(c);
}

void Engine::AwakeComponent(Component* c) {
    if (!c->BeforeAwake()) {
        DestroyComponent(c);  // refused (for example a second single instance)
        return;
    }
    c->awoken_ = true;
    c->Awake();
}

void Engine::EnableComponent(Component* c) {
    if (c->enableCalled_ || !c->alive()) return;
    c->enableCalled_ = true;
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnComponentEnabled(*c, true);
    c->OnEnable();
    if (!c->started_) startQueue_.push_back(Ref<Component>(c));
}

void Engine::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnComponentEnabled(*c, false);
    c->OnDisable();
}

// ---- activation -------------------------------------------------------------------------------

void Engine::SetObjectActive(GameObject* object, bool active) {
    bool wasActive = object->activeInHierarchy();
    object->activeSelf_ = active;
    object->RefreshActiveInHierarchy();
    bool nowActive = object->activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) ActivateTree(*object, true);
    else DeactivateTree(*object, true);
}

void Engine::OnReparented(GameObject* object, bool wasActiveInHierarchy) {
    bool nowActive = object->activeInHierarchy();
    if (wasActiveInHierarchy == nowActive) return;
    if (nowActive) ActivateTree(*object, true);
    else DeactivateTree(*object, true);
}

// The root of the walk is the object whose state changed; below it, children that are inactive
// themselves keep their state.
void Engine::ActivateTree(GameObject& object, bool root) {
    if (!object.alive() || (!root && !object.activeSelf_)) return;
    object.everActive_ = true;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (!c->alive()) continue;
        if (!c->awoken_) {
            if (buildDepth_ > 0) continue;  // already queued for the end of the build
            AwakeComponent(c);
        }
        if (c->alive() && c->enabled_ && object.activeInHierarchy()) EnableComponent(c);
    }
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectActiveChanged(object, true);
    // The children as they are now (a hook may re-parent them), in a list kept for its room.
    const size_t first = childWalk_.size();
    childWalk_.insert(childWalk_.end(), object.transform_.children_.begin(), object.transform_.children_.end());
    const size_t last = childWalk_.size();
    for (size_t k = first; k < last; ++k) ActivateTree(childWalk_[k]->gameObject(), false);
    childWalk_.resize(first);
}

void Engine::DeactivateTree(GameObject& object, bool root) {
    if (!object.alive() || (!root && !object.activeSelf_)) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (!c->alive()) continue;
        DisableComponent(c);
        StopRoutinesOf(c);
    }
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectActiveChanged(object, false);
    // The children as they are now (a hook may re-parent them), in a list kept for its room.
    const size_t first = childWalk_.size();
    childWalk_.insert(childWalk_.end(), object.transform_.children_.begin(), object.transform_.children_.end());
    const size_t last = childWalk_.size();
    for (size_t k = first; k < last; ++k) DeactivateTree(childWalk_[k]->gameObject(), false);
    childWalk_.resize(first);
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
    c->enabled_ = enabled;
    if (!c->alive() || !c->owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!c->awoken_) AwakeComponent(c);
        if (c->alive()) EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Engine::MakePersistent(GameObject* object) {
    if (!object->alive()) return;
    if (object->transform_.parent_) object->transform_.SetParent(nullptr, true);
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        for (Transform* child : o->transform_.children_) stack.push_back(&child->gameObject());
    }
}

// ---- destroy --------------------------------------------------------------------------------------

void Engine::DestroyObject(GameObject* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({Ref<GameObject>(object), Time::time + delay});
        return;
    }
    DestroyTree(*object);
    anyDead_ = true;
}

void Engine::DestroyTree(GameObject& object) {
    if (!object.alive()) return;
    // Children first are told in the same walk as their parent: disable, then destroy, then mark
    // everything dead so that Refs read as gone from here on. This call's objects are the tail of
    // destroyWalk_ from `first` on (by index: a nested destroy appends and may move the list).
    // The walk itself calls no hook, so its stack is always empty between walks.
    const size_t first = destroyWalk_.size();
    destroyStack_.push_back(&object);
    while (!destroyStack_.empty()) {
        GameObject* o = destroyStack_.back();
        destroyStack_.pop_back();
        if (!o->alive()) continue;
        destroyWalk_.push_back(o);
        o->dying_ = true;
        for (Transform* child : o->transform_.children_) destroyStack_.push_back(&child->gameObject());
    }
    const size_t last = destroyWalk_.size();
    for (size_t k = first; k < last; ++k) {
        GameObject* o = destroyWalk_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            DisableComponent(c);
            StopRoutinesOf(c);
        }
    }
    for (size_t k = first; k < last; ++k) {
        GameObject* o = destroyWalk_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && c->alive()) {
                c->OnDestroy();
                c->AfterDestroy();
            }
        }
    }
    for (size_t k = first; k < last; ++k) {
        GameObject* o = destroyWalk_[k];
        for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectDestroyed(*o);
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    destroyWalk_.resize(first);
}

void Engine::DestroyComponent(Component* c) {
    if (!c || !c->alive() || c->destroyed_) return;
    c->destroyed_ = true;
    DisableComponent(c);
    StopRoutinesOf(c);
    if (c->awoken_) {
        c->OnDestroy();
        c->AfterDestroy();
    }
    c->MarkDead();
    anyDead_ = true;
    anyDeadComponent_ = true;
}

void Engine::Sweep() {
    if (!anyDead_) return;
    anyDead_ = false;
    // Detach the dead from live parents first, in both lists before either frees anything: an
    // object created this frame (pending) may hang under an older one that dies with it.
    auto detach = [](std::vector<std::unique_ptr<GameObject>>& list) {
        // Dead subtrees go together.
        for (auto& o : list) {
            if (!o->alive() && o->transform_.parent_ && o->transform_.parent_->gameObject().alive())
                o->transform_.DetachFromParent();
            // A live child of a dead parent (re-parented under it while it was being destroyed)
            // moves to the root rather than keep a pointer to freed memory.
            if (o->alive() && o->transform_.parent_ && !o->transform_.parent_->gameObject().alive()) {
                auto& siblings = o->transform_.parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform_), siblings.end());
                o->transform_.parent_ = nullptr;
                Transform::NoteParentChange();
                o->RefreshActiveInHierarchy();
            }
        }
    };
    detach(objects_);
    detach(pending_);
    for (auto& walk : updateWalk_) std::erase_if(walk, [](const GameObject* o) { return !o->alive(); });
    auto dead = [](const std::unique_ptr<GameObject>& o) { return !o->alive(); };
    std::erase_if(objects_, dead);
    std::erase_if(pending_, dead);
    // Components die on their own only through DestroyComponent; those of a dead object went with it.
    if (anyDeadComponent_)
        for (auto* list : {&objects_, &pending_})
            for (auto& o : *list)
                if (std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); })) {
                    o->noUpdateMask_ = o->noLateUpdateMask_ = 0;  // the components moved: found again
                    updateWalkStale_[0] = updateWalkStale_[1] = true;
                }
    anyDeadComponent_ = false;

    EraseFinishedInvokes(true);
}

// ---- frame ----------------------------------------------------------------------------------------

void Engine::MergePendingObjects() {
    if (pending_.empty()) return;
    for (auto& o : pending_) {
        o->merged_ = true;
        for (int late = 0; late < 2; ++late)
            if (!updateWalkStale_[late]) {
                updateWalk_[late].push_back(o.get());
                o->inUpdateWalk_[late] = true;
            }
        objects_.push_back(std::move(o));
    }
    pending_.clear();
}

namespace {
// Every component of the object is known to have no hook of its own for this walk.
bool NothingToUpdate(size_t components, uint64_t quiet) {
    return components <= 64 && quiet == (components == 64 ? ~uint64_t{0} : (uint64_t{1} << components) - 1);
}
}  // namespace

void Engine::RebuildUpdateWalk(bool late) {
    auto& walk = updateWalk_[late];
    walk.clear();
    for (auto& o : objects_) {
        const bool listed = !NothingToUpdate(o->components_.size(), late ? o->noLateUpdateMask_ : o->noUpdateMask_);
        o->inUpdateWalk_[late] = listed;
        if (listed) walk.push_back(o.get());
    }
    updateWalkStale_[late] = false;
}

void Engine::RunStarts(std::vector<Ref<Component>>& queue) {
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        c->started_ = true;
        c->Start();
    }
}

// The walk goes over the objects in creation order, as objects_ holds them, but only over those
// that may have something to update: an object all of whose components turned out to have no hook
// of their own for this walk leaves the list (most of a stage: walls, pictures, the interface), and
// comes back (through a rebuild from objects_) only when a component is added to it or its list of
// components changes. Objects made during a frame join at the end when they are merged.
void Engine::RunUpdates(bool late) {
    if (updateWalkStale_[late]) RebuildUpdateWalk(late);
    auto& walk = updateWalk_[late];
    // Nothing adds to this list during the walk (objects made now wait in pending_), so it is
    // compacted in place as it goes.
    const size_t count = walk.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = walk[i];
        walk[kept++] = o;
        if (!o->alive() || !o->activeInHierarchy()) continue;
        // Components known to have no hook of their own for this walk are passed over without
        // touching them (a component's memory is the costly part of the walk).
        uint64_t& quiet = late ? o->noLateUpdateMask_ : o->noUpdateMask_;
        bool whole = true;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            const uint64_t bit = j < 64 ? uint64_t{1} << j : 0;
            if (quiet & bit) continue;
            Component* c = o->components_[j].get();
            if (!c->started_ || !c->enabled_ || !c->alive()) continue;
            if (late) c->LateUpdate();
            else c->Update();
            if (!o->alive() || !o->activeInHierarchy()) {
                whole = false;
                break;
            }
            if (late ? c->noLateUpdate_ : c->noUpdate_) quiet |= bit;
        }
        if (whole && NothingToUpdate(o->components_.size(), quiet)) {
            o->inUpdateWalk_[late] = false;
            --kept;
        }
    }
    walk.resize(kept);
}

void Engine::Step(float realDeltaTime) {
    float unscaled = std::clamp(realDeltaTime, 0.f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaled;
    Time::timeSinceLevelLoad += Time::deltaTime;
    ++Time::frameCount;

    // What was made or enabled up to now takes part in this frame; what input handlers and button
    // listeners make in step 1 waits for the next frame, like everything made later in the frame.
    MergePendingObjects();
    std::vector<Ref<Component>> starts = std::move(startQueue_);
    startQueue_.clear();
    // Index loops throughout: a handler may create a module (its first tween, say) mid-walk.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->PollEvents();  // 1
    RunStarts(starts);                                           // 2
    RunUpdates(false);                                           // 3
    RunInvokes();                                                // 4
    RunDelayedDestroys();
    RunRoutines();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->StepTweens();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->StepPhysics(Time::deltaTime);  // 5
    RunUpdates(true);                                            // 6
    Sweep();                                                     // 7
    ApplyPendingSceneLoad();
    if (!options_.headless)
        for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->Render();  // 8
}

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
    for (InvokeEntry* e : invokes_) e->cancelled = true;
    EraseFinishedInvokes(false);
    anyDead_ = true;
}

}  // namespace platform
