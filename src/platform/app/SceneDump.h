#pragma once
// The live scene as JSON, for tests and tools: a list of objects with name, tag, layer, active
// flag and world position.
#include <string>

namespace platform {
class Engine;
std::string DumpSceneJson(const Engine& engine);
}  // namespace platform
