#include "core/EventCustom.h"

#include "platform/util/Log.h"

#include <algorithm>

// Slots are emptied (set to nullptr) rather than erased, and compacted once no send is walking the
// list, so that the indices of a walk in progress stay valid.

bool EventCustom::Add(std::unique_ptr<Listener> listener) {
    bool duplicate = false;
    for (auto& existing : listeners_) {
        if (!existing) continue;
        // A listener whose object died can share its address with a newly made object: forget it
        // first, or the newcomer would be taken for a duplicate.
        if (!existing->alive()) {
            existing.reset();
            continue;
        }
        if (existing->Same(*listener)) duplicate = true;
    }
    if (!duplicate) listeners_.push_back(std::move(listener));
    if (sending_ == 0) Compact();
    return !duplicate;
}

bool EventCustom::Remove(const Listener& probe) {
    bool removed = false;
    for (auto& existing : listeners_) {
        if (!existing) continue;
        if (!existing->alive()) {
            existing.reset();
            continue;
        }
        if (!removed && existing->Same(probe)) {
            existing.reset();
            removed = true;
        }
    }
    if (sending_ == 0) Compact();
    return removed;
}

void EventCustom::Clear() {
    for (auto& existing : listeners_) existing.reset();
    if (sending_ == 0) Compact();
}

void EventCustom::Invoke(const EventParam& param) {
    ++sending_;
    // Listeners appended by a listener sit beyond `count` and wait for the next send.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        Listener* listener = listeners_[i].get();
        if (!listener) continue;
        if (!listener->alive()) {
            platform::Log::WarningOnce("EventCustom.dead." + param.key,
                                       fmt::format("a listener of '{}' was destroyed without removing itself "
                                                   "(remove it in OnDisable); dropped",
                                                   param.key));
            listeners_[i].reset();
            continue;
        }
        listener->Call(param);
    }
    if (--sending_ == 0) Compact();
}

int EventCustom::Count() const {
    int n = 0;
    for (const auto& l : listeners_)
        if (l && l->alive()) ++n;
    return n;
}

void EventCustom::Compact() {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}
