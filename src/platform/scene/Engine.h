#pragma once
// The runtime that owns every scene object and runs the frame. One engine exists at a time
// (the game's, or a test harness's); the static facades (GameObject::Create, SceneManager,
// Time, Resources …) use Engine::Current().
//
// One frame, in this order:
//   1  platform events → Input, Gestures, interface pointer events (button clicks fire here)
//   2  Start for components that became active since the last frame (before its input)
//   3  Update of every enabled component of every active object, in creation order
//   4  due scheduled calls, then due routines, then tweens (scaled time)
//   5  physics: push transforms, step, dispatch OnTriggerEnter2D
//   6  LateUpdate (camera follow)
//   7  sweep destroyed objects; apply a pending scene load
//   8  render world, then interface (skipped headless)
// Objects created during a frame (in an input handler or button listener as much as in Update,
// a trigger, a scheduled call, a routine or LateUpdate) get their first Start and Update in the
// next one; objects destroyed during a frame stay in memory, out of play, until step 7.
#include "platform/scene/Component.h"
#include "platform/scene/EngineModule.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AsyncOperation;

struct EngineOptions {
    bool headless = true;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& options() const { return options_; }

    // Runs one whole frame with this real delta time in seconds.
    void Step(float realDeltaTime);

    // ---- objects ------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void DestroyObject(GameObject* object, float delay = 0.f);
    void DestroyComponent(Component* component);
    void MakePersistent(GameObject* object);
    // Every live object (created before this frame and during it), in creation order.
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;
    GameObject* FindObject(std::string_view name, bool includeInactive) const;
    template <class T> T* FindObjectOfType() const {
        for (GameObject* o : AllObjects(false))
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // While a build is open, Awake/OnEnable of new components wait until the outermost build ends,
    // so a template or scene builder can set configured values first; they then run in the order
    // the components were added. A build opened by one of those Awakes (it instantiates a
    // template) is a level of its own: its components wake when it ends, inside that Awake.
    void BeginBuild();
    void EndBuild();

    // ---- scenes ---------------------------------------------------------------------------------
    // Loads the scene at step 7 of the current frame (or of the next one when called between frames).
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Applies a requested load at once (harness and start-up use).
    void ApplyPendingSceneLoad();
    const std::string& activeSceneName() const { return activeScene_; }
    const std::string& pendingSceneName() const { return pendingScene_; }
    const AsyncOperation* backgroundLoad() const { return asyncLoad_.get(); }

    // ---- application ------------------------------------------------------------------------------
    void SetApplicationPaused(bool paused);
    // Calls OnApplicationQuit everywhere and tears the scene down. Idempotent.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- modules --------------------------------------------------------------------------------
    // Each module type has a fixed slot, found once per type, so that a lookup (every input
    // question, every physics query) is an index into a short array.
    template <class M> M& Module() {
        const size_t slot = ModuleSlot<M>();
        if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<M&>(*moduleSlots_[slot]);
        auto module = std::make_unique<M>(*this);
        M& ref = *module;
        if (slot >= moduleSlots_.size()) moduleSlots_.resize(slot + 1, nullptr);
        moduleSlots_[slot] = module.get();
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class M> M* FindModule() const {
        const size_t slot = ModuleSlot<M>();
        return slot < moduleSlots_.size() ? static_cast<M*>(moduleSlots_[slot]) : nullptr;
    }

    // ---- scheduled calls and routines (used by Component) ---------------------------------------
    void AddInvoke(Component* owner, const std::string& name, float delay, float repeat, std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    RoutineId AddRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineId id);
    void StopRoutinesOf(const Component* owner);
    size_t liveRoutineCount() const { return routines_.size(); }

    // Notifications used by GameObject and Component.
    void OnComponentAttached(Component* component);
    void SetObjectActive(GameObject* object, bool active);
    void OnReparented(GameObject* object, bool wasActiveInHierarchy);
    void SetComponentEnabled(Component* component, bool enabled);
    // The object's activeInHierarchy may have changed (its active state in the tree did).
    void OnActiveInTreeChanged(GameObject* object);

    // Single-instance bases register how to forget their instance when this engine goes away.
    void AddTeardown(std::function<void()> fn) { teardowns_.push_back(std::move(fn)); }

private:
    struct InvokeEntry;
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        RoutineId id;
        bool stopped = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    void MergePendingObjects();
    void RunStarts(std::vector<Ref<Component>>& queue);
    void RunUpdates(bool late);
    void RebuildUpdateWalk(bool late);
    void RunInvokes();
    void RunRoutines();
    void RunDelayedDestroys();
    void Sweep();
    void ActivateTree(GameObject& object, bool root);
    void DeactivateTree(GameObject& object, bool root);
    void AwakeComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyTree(GameObject& object);
    void DestroyAllWhere(const std::function<bool(const GameObject&)>& match);
    bool StepRoutine(size_t index);  // false when finished
    void FinishIfDone(size_t index);
    void StopRoutineEntry(RoutineEntry& entry);
    void ApplySceneLoad(const std::string& name);
    template <class M> static size_t ModuleSlot() {
        static const size_t slot = nextModuleSlot_++;
        return slot;
    }

    EngineOptions options_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<unsigned long long> objectIds_;  // objects_'s ids, in its order (ascending)
    std::vector<std::unique_ptr<GameObject>> pending_;
    // A component of an update walk, with its object. The walk keeps whether the object is in play
    // beside it, so that passing over an inactive one (a pooled object waiting to be used again)
    // reads nothing of it, and it knows the component's address ahead of the call, so that the
    // next components' memory is fetched while the current one runs.
    struct WalkEntry {
        Component* component;   // nullptr once it left the walk (dropped when the walk ends)
        GameObject* object;     // nullptr too once the object is destroyed
        unsigned long long id;  // the object's creation order: the walk is sorted by (id, index)
        uint32_t index;         // the component's place in its object's list
        bool active;            // the object's activeInHierarchy; false for an entry that left
    };
    // Per walk (Update, LateUpdate): the components of the objects of objects_, in its order and
    // theirs, that may have something to update; rebuilt from objects_ when stale (see RunUpdates).
    std::vector<WalkEntry> updateWalk_[2];
    bool updateWalkStale_[2] = {true, true};
    // The first place (or one before it) where an entry left the walk; kNoHole when none did.
    // The walk closes up from there when it ends.
    static constexpr size_t kNoHole = ~size_t{0};
    size_t updateWalkHole_[2] = {kNoHole, kNoHole};
    // Components added to objects already in objects_, to be placed in each walk before it next
    // runs (none of them has started: they would not be called in the walk going on).
    std::vector<Component*> addedToWalk_[2];
    void AppendToWalk(int late, GameObject* object);
    void PlaceAddedInWalk(int late);
    // The entries of this object in the walk (empty when it has none).
    std::pair<WalkEntry*, WalkEntry*> WalkEntriesOf(int late, const GameObject* object);
    void LeaveUpdateWalks(GameObject* object);
    void DropWalkHoles(int late);
    std::vector<GameObject*> deadObjects_;  // destroyed since the last sweep, each once
    std::vector<size_t> deadPlaces_;        // their places in objects_ (kept for its room)
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> deferredAwake_;
    int buildDepth_ = 0;
    unsigned long long nextObjectId_ = 1;
    bool anyDead_ = false;
    bool anyDeadComponent_ = false;  // a component was destroyed without its object

    // A pending call as the queue sorts it: earliest due first, equal times in the order listed.
    // The key is kept beside the pointer so that finding the due calls reads no entry.
    struct QueuedInvoke {
        double due;
        uint64_t order;
        InvokeEntry* entry;
    };
    struct RunsLater {
        bool operator()(const QueuedInvoke& a, const QueuedInvoke& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    // Pending, a heap by RunsLater (the next due on top). A cancelled call stays in it, marked,
    // until it comes up or the cancelled are more than half of it (then they are cleared out).
    std::vector<QueuedInvoke> invokes_;
    size_t cancelledInvokes_ = 0;  // of invokes_
    bool callerGone_ = false;  // a component that scheduled calls was destroyed since the last sweep
    std::vector<InvokeEntry*> dueInvokes_;  // taken out to run in this frame
    std::vector<std::unique_ptr<InvokeEntry>> invokeStore_;  // every entry ever made, owned here
    std::vector<InvokeEntry*> freeInvokes_;  // made, and in neither list
    uint64_t nextInvokeOrder_ = 0;  // InvokeEntry::order
    void ReleaseInvoke(InvokeEntry* entry);
    void EraseFinishedInvokes(bool ownerGoneToo);
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<RoutineId> runningRoutines_;  // being resumed now, innermost last
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<DelayedDestroy> dueDestroys_;  // taken out to run now (kept for its room)
    // The objects of the trees being destroyed, innermost call last (DestroyTree may be re-entered
    // from an OnDestroy); kept for its room, so that a destroy allocates nothing in steady play.
    std::vector<GameObject*> destroyWalk_;
    std::vector<GameObject*> destroyStack_;
    std::vector<Transform*> childWalk_;  // (de)activation's children, innermost call last

    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> asyncLoad_;

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleSlots_;  // by ModuleSlot<M>(); nullptr where none was made
    static inline size_t nextModuleSlot_ = 0;
    std::vector<std::function<void()>> teardowns_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace platform
