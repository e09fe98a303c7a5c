// Engine's scheduled calls (Invoke), routines and delayed destroys: step 4 of the frame.
#include "platform/scene/Engine.h"

#include "platform/scene/EngineInvokeEntry.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// ---- scheduled calls ------------------------------------------------------------------------------

void Engine::AddInvoke(Component* owner, const std::string& name, float delay, float repeat, std::function<void()> call) {
    if (!owner->alive()) return;
    owner->scheduledCalls_ = true;
    InvokeEntry* e = nullptr;
    if (!freeInvokes_.empty()) {
        e = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        invokeStore_.push_back(std::make_unique<InvokeEntry>());
        e = invokeStore_.back().get();
    }
    e->owner = owner;
    e->ownerLife = owner->lifeToken();
    e->name = name;  // a reused entry keeps its string's room
    e->due = Time::time + std::max(0.f, delay);
    e->repeat = repeat;
    e->call = std::move(call);
    e->cancelled = false;
    e->listed = true;
    e->running = false;
    e->order = nextInvokeOrder_++;
    invokes_.push_back({e->due, e->order, e});
    std::push_heap(invokes_.begin(), invokes_.end(), RunsLater{});
}

void Engine::ReleaseInvoke(InvokeEntry* e) {
    if (e->listed || e->running) return;
    e->call = nullptr;  // what the call captured goes now, not when the entry is next used
    e->ownerLife.reset();
    freeInvokes_.push_back(e);
}

void Engine::EraseFinishedInvokes(bool ownerGoneToo) {
    const size_t erased = std::erase_if(invokes_, [this, ownerGoneToo](const QueuedInvoke& q) {
        InvokeEntry* e = q.entry;
        if (!e->cancelled && !(ownerGoneToo && !e->ownerLife->alive)) return false;
        e->listed = false;
        ReleaseInvoke(e);
        return true;
    });
    cancelledInvokes_ = 0;
    if (erased) std::make_heap(invokes_.begin(), invokes_.end(), RunsLater{});
}

void Engine::CancelInvoke(const Component* owner, const std::string* name) {
    for (const QueuedInvoke& q : invokes_) {
        InvokeEntry* e = q.entry;
        if (!e->cancelled && e->owner == owner && (!name || e->name == *name)) {
            e->cancelled = true;
            ++cancelledInvokes_;
            if (!e->running) e->call = nullptr;  // what it captured goes now (a running one is still executing)
        }
    }
    for (InvokeEntry* e : dueInvokes_)
        if (e->owner == owner && (!name || e->name == *name)) e->cancelled = true;
    if (cancelledInvokes_ > invokes_.size() / 2) EraseFinishedInvokes(false);
}

bool Engine::IsInvoking(const Component* owner, const std::string* name) const {
    for (const QueuedInvoke& q : invokes_) {
        const InvokeEntry* e = q.entry;
        if (!e->cancelled && e->owner == owner && e->ownerLife->alive && (!name || e->name == *name)) return true;
    }
    return false;
}

void Engine::RunInvokes() {
    // Take the due calls out first (earliest first, equal times in the order they were listed:
    // the order the queue hands them out in), so that a call that schedules itself again waits
    // for its new time instead of running again in this frame.
    const double now = Time::time + kTimeEpsilon;
    if (invokes_.empty() || invokes_.front().due > now) return;
    dueInvokes_.clear();
    while (!invokes_.empty() && invokes_.front().due <= now) {
        std::pop_heap(invokes_.begin(), invokes_.end(), RunsLater{});
        InvokeEntry* e = invokes_.back().entry;
        invokes_.pop_back();
        if (e->cancelled) {
            --cancelledInvokes_;
            e->listed = false;
            ReleaseInvoke(e);
            continue;
        }
        e->running = true;
        dueInvokes_.push_back(e);
    }
    for (InvokeEntry* e : dueInvokes_) e->listed = false;
    // Walked in place (not moved out) so that a call can still cancel a later call due in this
    // same frame: CancelInvoke looks in this list too. Entries stay out of the free list until the
    // walk is over, so a call scheduled from a call never takes the place of one still to run.
    for (size_t i = 0; i < dueInvokes_.size(); ++i) {
        InvokeEntry* e = dueInvokes_[i];
        if (e->cancelled || !e->ownerLife->alive) continue;
        if (e->repeat > 0.f) {
            e->due += e->repeat;
            e->listed = true;
            e->order = nextInvokeOrder_++;
            invokes_.push_back({e->due, e->order, e});
            std::push_heap(invokes_.begin(), invokes_.end(), RunsLater{});
        }
        e->call();
    }
    for (InvokeEntry* e : dueInvokes_) {
        e->running = false;
        ReleaseInvoke(e);
    }
    dueInvokes_.clear();
}

// ---- routines -------------------------------------------------------------------------------------

RoutineId Engine::AddRoutine(Component* owner, Routine routine) {
    if (!routine.valid() || !owner->alive() || !owner->owner_->activeInHierarchy()) return 0;
    owner->startedRoutines_ = true;
    RoutineId id = nextRoutineId_++;
    routines_.push_back(RoutineEntry{routine.release(), owner, owner->lifeToken(), id});
    // Runs at once up to its first wait.
    size_t index = routines_.size() - 1;
    runningRoutines_.push_back(id);
    routines_[index].handle.resume();
    runningRoutines_.pop_back();
    FinishIfDone(index);
    return id;
}

void Engine::FinishIfDone(size_t index) {
    RoutineEntry& r = routines_[index];
    if (!r.handle) return;
    Routine::Handle h = r.handle;
    while (h.promise().child) h = h.promise().child;
    if (r.stopped || (h.done() && !h.promise().parent)) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Engine::StopRoutineEntry(RoutineEntry& r) {
    if (!r.handle) return;
    // A routine being resumed anywhere up the call stack cannot be freed now: it is still running.
    if (std::find(runningRoutines_.begin(), runningRoutines_.end(), r.id) != runningRoutines_.end()) {
        r.stopped = true;  // destroyed once it returns control: a frame cannot free itself
        return;
    }
    r.handle.destroy();
    r.handle = {};
}

void Engine::StopRoutine(const Component* owner, RoutineId id) {
    for (auto& r : routines_)
        if (r.owner == owner && r.id == id) StopRoutineEntry(r);
}

void Engine::StopRoutinesOf(const Component* owner) {
    if (!owner->startedRoutines_) return;  // most components never start one: no walk over them all
    for (auto& r : routines_)
        if (r.owner == owner) StopRoutineEntry(r);
}

bool Engine::StepRoutine(size_t index) {
    auto innermost = [this, index] {
        Routine::Handle h = routines_[index].handle;
        while (h.promise().child) h = h.promise().child;
        return h;
    };
    auto resume = [this, index](Routine::Handle h) {
        runningRoutines_.push_back(routines_[index].id);
        h.resume();
        runningRoutines_.pop_back();
        return routines_[index].handle && !routines_[index].stopped;
    };
    Routine::Handle h = innermost();
    for (;;) {
        auto& p = h.promise();
        if (h.done()) {
            // A nested routine ended: its parent continues at once.
            Routine::Handle parent = p.parent;
            if (!parent) return false;
            parent.promise().child = {};
            if (!resume(parent)) return false;
            h = innermost();
            continue;
        }
        if (Time::frameCount < p.resumeAtFrame) return true;
        double now = p.unscaled ? Time::unscaledTime : Time::time;
        if (now + kTimeEpsilon < p.resumeAtTime) return true;
        if (p.until) {
            if (!(*p.until)()) return true;
            p.until = nullptr;
        }
        if (!resume(h)) return false;
        h = innermost();
        if (!h.done()) return true;
    }
}

void Engine::RunRoutines() {
    // Index loop: routines started while stepping are appended and first step next frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) continue;
        RoutineEntry& r = routines_[i];
        if (r.stopped || !r.ownerLife->alive || !r.owner->owner_->activeInHierarchy()) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        bool running = StepRoutine(i);
        RoutineEntry& now = routines_[i];
        if ((!running || now.stopped) && now.handle) {
            now.handle.destroy();
            now.handle = {};
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Engine::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [](const DelayedDestroy& d) { return d.at > Time::time + kTimeEpsilon; });
    // Moved out first (into a list kept for the next time): a destroy handler may schedule more.
    dueDestroys_.assign(std::make_move_iterator(due), std::make_move_iterator(delayedDestroys_.end()));
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : dueDestroys_)
        if (d.object) DestroyObject(d.object.get(), 0.f);
    dueDestroys_.clear();
}

}  // namespace platform
