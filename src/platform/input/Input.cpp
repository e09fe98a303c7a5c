#include "platform/input/Input.h"

#include "platform/input/InputModule.h"
#include "platform/scene/Engine.h"

#include <array>

namespace platform {
namespace {
InputModule& module() { return Engine::Current().Module<InputModule>(); }
size_t index(KeyCode key) { return static_cast<size_t>(key); }

constexpr std::array<std::pair<std::string_view, KeyCode>, 15> kNames{{
    {"Up", KeyCode::UpArrow}, {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow}, {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow}, {"Space", KeyCode::Space},
    {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Backspace", KeyCode::Backspace},
    {"P", KeyCode::P}, {"M", KeyCode::M}, {"F11", KeyCode::F11},
}};
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return module().downThisFrame[index(key)]; }
bool Input::GetKey(KeyCode key) { return module().held[index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return module().upThisFrame[index(key)]; }

void Input::QueueKeyDown(KeyCode key) { module().Queue({.isKey = true, .key = key, .down = true}); }
void Input::QueueKeyUp(KeyCode key) { module().Queue({.isKey = true, .key = key, .down = false}); }
void Input::QueueKeyPress(KeyCode key) {
    module().Queue({.isKey = true, .key = key, .down = true}, 0);
    module().Queue({.isKey = true, .key = key, .down = false}, 1);
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    for (auto& [n, k] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    for (auto& [n, k] : kNames)
        if (k == key) return n;
    return "None";
}

}  // namespace platform
