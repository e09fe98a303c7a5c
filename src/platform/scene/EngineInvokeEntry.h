#pragma once
// A pending scheduled call of Engine (Component::Invoke). Shared between the engine's files only.
#include "platform/scene/Engine.h"

#include <functional>
#include <memory>
#include <cstdint>
#include <string>

namespace platform {

struct Engine::InvokeEntry {
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    double due;
    float repeat;  // < 0: once
    std::function<void()> call;
    bool cancelled = false;
    uint64_t order = 0;   // when it was last listed: equal due times run in this order
    // Where the entry is listed; it goes back to the engine's free entries when it is in neither
    // list (entries are reused, so that scheduling a call allocates nothing in steady play).
    bool listed = false;  // in invokes_
    bool running = false; // in dueInvokes_ (being run this frame)
};


}  // namespace platform
