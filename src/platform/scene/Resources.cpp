/*
 * Keeps a process-wide map from path to factory and builds objects from it. Both Instantiate forms
 * end in Build, which creates the root, lets the factory fill it in and places it, all between
 * BeginBuild and EndBuild.
 */
#include "platform/scene/Resources.h"

#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

#include <map>

namespace platform {
namespace {
std::map<std::string, TemplateFactory>& registry() {
    // Created on first use, so static initialisers in other modules can register whatever order
    // they run in.
    static std::map<std::string, TemplateFactory> r;
    return r;
}
std::string LastPart(const std::string& path) {
    // "ui/Button" gives "Button"; a path without a slash is returned whole.
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
GameObject* Build(const std::string& path, Transform* parent, const Vector3* position, float rotation) {
    auto it = registry().find(path);
    if (it == registry().end()) {
        Log::Error("no resource template at '{}' (register it in its module's templates.cpp)", path);
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = engine.CreateObject(LastPart(path), parent);
    it->second(*root);
    // Placed after the factory, so the caller's position and rotation override the template's, yet
    // before the build ends. Null leaves the template's own placement.
    if (position) {
        root->transform().SetPosition(*position);
        root->transform().SetRotation(rotation);
    }
    engine.EndBuild();
    // The root may have been destroyed by the time the build ends, for instance by a second
    // Persistent component's BeforeAwake.
    return root->alive() ? root : nullptr;
}
}  // namespace

bool Resources::Register(const std::string& path, TemplateFactory factory) {
    registry()[path] = std::move(factory);
    return true;
}

bool Resources::Has(const std::string& path) { return registry().count(path) != 0; }

std::vector<std::string> Resources::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, f] : registry()) out.push_back(path);
    return out;
}

GameObject* Resources::Instantiate(const std::string& path, Vector3 position, float rotation, Transform* parent) {
    return Build(path, parent, &position, rotation);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) { return Build(path, parent, nullptr, 0.f); }

}  // namespace platform
