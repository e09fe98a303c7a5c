// Engine's frame: merging the objects made in the last one, Start, the Update and LateUpdate walks,
// the frame's order of steps, and the sweep of what was destroyed (step 7).
#include "platform/scene/Engine.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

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

// ---- sweep ----------------------------------------------------------------------------------------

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

}  // namespace platform
