// Engine's frame: merging the objects made in the last one, Start, the Update and LateUpdate walks,
// the frame's order of steps, and the sweep of what was destroyed (step 7).
#include "platform/scene/Engine.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace platform {

// ---- frame ----------------------------------------------------------------------------------------

void Engine::MergePendingObjects() {
    if (pending_.empty()) return;
    for (auto& o : pending_) {
        o->merged_ = true;
        for (int late = 0; late < 2; ++late)
            if (!updateWalkStale_[late]) AppendToWalk(late, o.get());
        objectIds_.push_back(o->id_);
        objects_.push_back(std::move(o));
    }
    pending_.clear();
}

// Lists the object's components at the end of the walk, but those known to have no hook of their
// own for it.
void Engine::AppendToWalk(int late, GameObject* o) {
    if (!o->alive()) return;
    auto& walk = updateWalk_[late];
    const uint64_t quiet = late ? o->noLateUpdateMask_ : o->noUpdateMask_;
    const bool active = o->activeInHierarchy();
    bool listed = false;
    for (size_t j = 0; j < o->components_.size(); ++j) {
        if (j < 64 && (quiet & (uint64_t{1} << j))) continue;
        walk.push_back({o->components_[j].get(), o, o->id_, static_cast<uint32_t>(j), active});
        listed = true;
    }
    o->inUpdateWalk_[late] = listed;
}

void Engine::RebuildUpdateWalk(bool late) {
    updateWalk_[late].clear();
    addedToWalk_[late].clear();
    for (auto& o : objects_) AppendToWalk(late, o.get());
    updateWalkStale_[late] = false;
    updateWalkHole_[late] = kNoHole;
}

namespace {
bool WalkOrder(unsigned long long idA, uint32_t indexA, unsigned long long idB, uint32_t indexB) {
    return idA != idB ? idA < idB : indexA < indexB;
}
}  // namespace

void Engine::PlaceAddedInWalk(int late) {
    auto& walk = updateWalk_[late];
    for (Component* c : addedToWalk_[late]) {
        GameObject* o = c->owner_;
        if (!c->alive() || !o->alive()) continue;
        // Its place in its object's list: components are only ever appended between sweeps.
        size_t j = o->components_.size();
        while (j > 0 && o->components_[j - 1].get() != c) --j;
        if (j == 0) continue;
        const auto index = static_cast<uint32_t>(j - 1);
        auto at = std::lower_bound(walk.begin(), walk.end(), 0, [&](const WalkEntry& e, int) {
            return WalkOrder(e.id, e.index, o->id_, index);
        });
        walk.insert(at, WalkEntry{c, o, o->id_, index, o->activeInHierarchy()});
        o->inUpdateWalk_[late] = true;
    }
    addedToWalk_[late].clear();
}

std::pair<Engine::WalkEntry*, Engine::WalkEntry*> Engine::WalkEntriesOf(int late, const GameObject* object) {
    auto& walk = updateWalk_[late];
    const unsigned long long id = object->id_;
    auto first = std::lower_bound(walk.begin(), walk.end(), id, [](const WalkEntry& e, unsigned long long v) { return e.id < v; });
    auto last = first;
    while (last != walk.end() && last->id == id) ++last;
    return {walk.data() + (first - walk.begin()), walk.data() + (last - walk.begin())};
}

void Engine::LeaveUpdateWalks(GameObject* object) {
    for (int late = 0; late < 2; ++late) {
        if (!object->inUpdateWalk_[late]) continue;
        object->inUpdateWalk_[late] = false;
        auto [first, last] = WalkEntriesOf(late, object);
        for (WalkEntry* e = first; e != last; ++e) *e = {nullptr, nullptr, e->id, e->index, false};
        updateWalkHole_[late] = std::min(updateWalkHole_[late], static_cast<size_t>(first - updateWalk_[late].data()));
    }
}

void Engine::OnActiveInTreeChanged(GameObject* object) {
    for (int late = 0; late < 2; ++late) {
        if (!object->inUpdateWalk_[late]) continue;
        auto [first, last] = WalkEntriesOf(late, object);
        for (WalkEntry* e = first; e != last; ++e)
            if (e->component) e->active = object->activeInHierarchy();
    }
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

// The walk goes over the components of the objects in creation order (objects_'s), each object's
// in the order they were added, but only over those that may have something to update: a
// component that turned out to have no hook of its own for this walk leaves it (most of a stage:
// walls, pictures, the interface), and comes back only through a rebuild from objects_ (when its
// object's list of components changes). Objects made during a frame join at the end when they are
// merged, components added to an object already listed take their place before the walk next
// runs. An object that is inactive stays listed, marked so, and is passed over without being
// read; a hook that activates one further down the list still has it updated in this walk, as in
// a walk over objects_ itself.
void Engine::RunUpdates(bool late) {
    if (updateWalkStale_[late]) RebuildUpdateWalk(late);
    else if (!addedToWalk_[late].empty()) PlaceAddedInWalk(late);
    auto& walk = updateWalk_[late];
    // Nothing adds to this list during the walk (objects made now wait in pending_, components
    // added now in addedToWalk_); its entries change in place (activation, destruction), and those
    // that leave are dropped at the end.
    const size_t count = walk.size();
    // The memory of the components a few places ahead (the start of each, with the engine's flags,
    // and what follows, where their own fields begin) and of their objects' transforms is asked
    // for ahead of their calls, so that it comes in while the calls before them run.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && walk[i + kAhead].active) {
            const WalkEntry& next = walk[i + kAhead];
            __builtin_prefetch(next.component);
            __builtin_prefetch(reinterpret_cast<const char*>(next.component) + 64);
            __builtin_prefetch(&next.object->transform_);
        }
        if (!walk[i].active) continue;
        GameObject* o = walk[i].object;
        assert(o->activeInHierarchy());  // the entry follows it (OnActiveInTreeChanged, LeaveUpdateWalks)
        Component* c = walk[i].component;
        if (!c->started_ || !c->enabled_ || !c->alive()) continue;
        if (late) c->LateUpdate();
        else c->Update();
        if (late ? c->noLateUpdate_ : c->noUpdate_) {
            // The engine's own hook ran: it has none, and the walk passes over it from now on.
            const uint32_t j = walk[i].index;
            if (j < 64) (late ? o->noLateUpdateMask_ : o->noUpdateMask_) |= uint64_t{1} << j;
            walk[i].component = nullptr;  // the object stays named: it is alive (see DropWalkHoles)
            walk[i].active = false;
            updateWalkHole_[late] = std::min(updateWalkHole_[late], i);
        }
    }
    if (updateWalkHole_[late] != kNoHole) DropWalkHoles(late);
}

// Closes up the entries that left the walk, from the first place one did (entries placed since
// only moved it on: starting before it is safe). An object none of whose entries is left no
// longer counts as listed, so that its (de)activation looks for nothing; the entries of a
// destroyed object name no object (LeaveUpdateWalks), since it may be freed by now.
void Engine::DropWalkHoles(int late) {
    auto& walk = updateWalk_[late];
    size_t i = std::min(updateWalkHole_[late], walk.size());
    while (i > 0 && i < walk.size() && walk[i - 1].id == walk[i].id) --i;  // from the start of its object's entries
    size_t kept = i;
    while (i < walk.size()) {
        size_t end = i;
        bool anyLeft = false;
        GameObject* object = nullptr;
        for (; end < walk.size() && walk[end].id == walk[i].id; ++end) {
            anyLeft |= walk[end].component != nullptr;
            if (walk[end].object) object = walk[end].object;
        }
        if (!anyLeft && object) object->inUpdateWalk_[late] = false;
        for (; i < end; ++i)
            if (walk[i].component) walk[kept++] = walk[i];
    }
    walk.resize(kept);
    updateWalkHole_[late] = kNoHole;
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
    // Detach the dead from live parents first, before anything is freed: an object created this
    // frame (pending) may hang under an older one that dies with it. Dead subtrees go together.
    for (GameObject* o : deadObjects_) {
        Transform& t = o->transform_;
        if (t.parent_ && t.parent_->gameObject().alive()) t.DetachFromParent();
        // A live child of a dead parent (re-parented under it while it was being destroyed)
        // moves to the root rather than keep a pointer to freed memory.
        for (size_t k = 0; k < t.children_.size();) {
            Transform* child = t.children_[k];
            if (!child->gameObject().alive()) {
                ++k;
                continue;
            }
            t.children_.erase(t.children_.begin() + static_cast<std::ptrdiff_t>(k));
            child->parent_ = nullptr;
            Transform::NoteParentChange();
            const bool wasActive = child->gameObject().activeInHierarchy();
            child->gameObject().RefreshActiveInHierarchy();
            // Nothing was told of it (no OnEnable), but it is in play now: the walks list it again.
            if (!wasActive && child->gameObject().activeInHierarchy()) updateWalkStale_[0] = updateWalkStale_[1] = true;
        }
    }
    // The update walks dropped the dead already (LeaveUpdateWalks); components waiting to join a
    // walk may be going now, so the walk is made again instead. The lists are cleared of the dead
    // by their addresses, without reading the objects that stay.
    if (!deadObjects_.empty() || anyDeadComponent_)
        for (int late = 0; late < 2; ++late)
            if (!addedToWalk_[late].empty()) {
                addedToWalk_[late].clear();
                updateWalkStale_[late] = true;
            }
    if (!deadObjects_.empty()) {
        // objects_ is in creation order, so a dead object is found by its id; the list is then
        // closed up once from the first place that empties.
        deadPlaces_.clear();
        bool anyPending = false;
        for (GameObject* o : deadObjects_) {
            if (!o->merged_) {
                anyPending = true;
                continue;
            }
            const auto at = std::lower_bound(objectIds_.begin(), objectIds_.end(), o->id_);
            assert(at != objectIds_.end() && *at == o->id_ && objects_[static_cast<size_t>(at - objectIds_.begin())].get() == o);
            deadPlaces_.push_back(static_cast<size_t>(at - objectIds_.begin()));
        }
        std::sort(deadPlaces_.begin(), deadPlaces_.end());
        if (!deadPlaces_.empty()) {
            size_t kept = deadPlaces_.front();
            for (size_t from = kept, next = 0; from < objects_.size(); ++from) {
                if (next < deadPlaces_.size() && deadPlaces_[next] == from) {
                    ++next;
                    continue;
                }
                objects_[kept] = std::move(objects_[from]);
                objectIds_[kept] = objectIds_[from];
                ++kept;
            }
            objects_.resize(kept);
            objectIds_.resize(kept);
        }
        if (anyPending) std::erase_if(pending_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
        deadObjects_.clear();
    }
    // Components die on their own only through DestroyComponent; those of a dead object went with it.
    if (anyDeadComponent_)
        for (auto* list : {&objects_, &pending_})
            for (auto& o : *list)
                if (std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); })) {
                    o->noUpdateMask_ = o->noLateUpdateMask_ = 0;  // the components moved: found again
                    updateWalkStale_[0] = updateWalkStale_[1] = true;
                }
    anyDeadComponent_ = false;

}

}  // namespace platform
