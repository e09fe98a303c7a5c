#pragma once
// A pending scheduled call of Engine (Component::Invoke). Shared between the engine's files only.
#include "platform/scene/Engine.h"

#include <functional>
#include <memory>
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
};


}  // namespace platform
