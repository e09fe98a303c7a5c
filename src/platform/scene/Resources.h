#pragma once
// Resource templates ("prefabs") by path. Each module registers the templates of its own objects
// (in its templates.cpp) with a factory that fills in a fresh root object: children, components and
// their configured values. Instantiate runs the factory inside one build, so Awake sees the
// finished object.
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;

using TemplateFactory = std::function<void(GameObject& root)>;

class Resources {
public:
    // Registers (or replaces) the template at this path. Returns true so that it can initialise a
    // static: `static const bool registered = Resources::Register(...)`.
    static bool Register(const std::string& path, TemplateFactory factory);
    static bool Has(const std::string& path);
    static std::vector<std::string> Paths();

    // Creates an object from the template; nullptr (and a log line naming the path) when there is none.
    // The object is named after the last part of the path.
    static GameObject* Instantiate(const std::string& path, Vector3 position = {}, float rotation = 0.f,
                                   Transform* parent = nullptr);
    // Under a parent, at the template's local position.
    static GameObject* Instantiate(const std::string& path, Transform* parent);
};

}  // namespace platform
