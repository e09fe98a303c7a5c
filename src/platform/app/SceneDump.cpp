/*
 * Turns the engine's objects into a JSON list in one pass and returns it as text.
 */
#include "platform/app/SceneDump.h"

#include "platform/scene/Engine.h"
#include "platform/storage/Json.h"

namespace platform {

std::string DumpSceneJson(const Engine& engine) {
    // Made an array up front, so that no objects still gives a list.
    Json list = Json::array();
    for (GameObject* o : engine.AllObjects(true)) {
        Vector3 p = o->transform().position();
        list.push_back({{"name", o->name},
                        {"tag", o->tag},
                        {"layer", static_cast<int>(o->layer)},
                        {"active", o->activeInHierarchy()},
                        {"position", {p.x, p.y, p.z}}});
    }
    return list.dump(1);
}

}  // namespace platform
