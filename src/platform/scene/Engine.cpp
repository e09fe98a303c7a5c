#include "platform/scene/Engine.h"

#include "platform/scene/EngineInvokeEntry.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <cassert>

// Index: construction · objects · activation · destroy. The frame and the sweep of the destroyed are
// in EngineFrame.cpp, scene loads and the application's pause and quit in EngineScenes.cpp,
// scheduled calls, routines and delayed destroys in EngineTiming.cpp.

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
    // The update walks take it in before they next run (an object not merged yet brings all of its
    // components when it is).
    if (c->owner_->merged_)
        for (int late = 0; late < 2; ++late)
            if (!updateWalkStale_[late]) addedToWalk_[late].push_back(c);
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
            callerGone_ |= c->scheduledCalls_;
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
        if (o->alive()) {
            LeaveUpdateWalks(o);
            deadObjects_.push_back(o);
        }
        o->MarkDead();
    }
    destroyWalk_.resize(first);
}

void Engine::DestroyComponent(Component* c) {
    if (!c || !c->alive() || c->destroyed_) return;
    c->destroyed_ = true;
    callerGone_ |= c->scheduledCalls_;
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

}  // namespace platform
