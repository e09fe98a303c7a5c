/*
 * Gives game code static access to the key state held by the current engine's InputModule. Queued
 * key changes wait in the module's batches until PollEvents applies them, and the Get functions
 * then read the resulting flags. The name table converts between KeyCode and the text that scripts
 * and stored bindings use.
 */
#include "platform/input/Input.h"

#include "platform/input/InputModule.h"
#include "platform/scene/Engine.h"

#include <array>
#include <string>

namespace platform {
namespace {
InputModule& module() { return Engine::Current().Module<InputModule>(); }
size_t index(KeyCode key) { return static_cast<size_t>(key); }

// Names of every key, indexed by KeyCode: letters and digits are built, the rest listed.
const std::array<std::string, static_cast<size_t>(KeyCode::Count)>& Names() {
    // The lambda fills the table once, on the first call. The static array then stays in place,
    // which lets KeyName return views into it.
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
        n[index(KeyCode::None)] = "None";
        n[index(KeyCode::UpArrow)] = "Up";
        n[index(KeyCode::DownArrow)] = "Down";
        n[index(KeyCode::LeftArrow)] = "Left";
        n[index(KeyCode::RightArrow)] = "Right";
        n[index(KeyCode::Space)] = "Space";
        n[index(KeyCode::Return)] = "Return";
        n[index(KeyCode::Escape)] = "Escape";
        n[index(KeyCode::Backspace)] = "Backspace";
        n[index(KeyCode::Tab)] = "Tab";
        n[index(KeyCode::Shift)] = "Shift";
        n[index(KeyCode::Control)] = "Control";
        // These loops need the letters, digits and function keys to be consecutive in KeyCode: A +
        // 2 becomes "C". A key added outside these runs needs its own line above, or its name
        // stays blank.
        for (int i = 0; i < 26; ++i) n[index(KeyCode::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i) n[index(KeyCode::Num0) + i] = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i) n[index(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

// Older spellings that scripts use.
constexpr std::array<std::pair<std::string_view, KeyCode>, 5> kAliases{{
    {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow}, {"Enter", KeyCode::Return},
}};
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return module().downThisFrame[index(key)]; }
// Can be false while GetKeyDown is true: if a press and its release arrive in one batch, both edge
// flags are set but the key ends up not held.
bool Input::GetKey(KeyCode key) { return module().held[index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return module().upThisFrame[index(key)]; }

KeyCode Input::AnyKeyDown() {
    const InputModule& m = module();
    if (!m.anyKeyDown) return KeyCode::None;
    const auto& down = m.downThisFrame;
    // Goes in enum order from 1, past None: if Space and Q go down in the same frame, Space is
    // returned.
    for (size_t i = 1; i < down.size(); ++i)
        if (down[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

void Input::QueueKeyDown(KeyCode key) { module().Queue({.isKey = true, .key = key, .down = true}); }
void Input::QueueKeyUp(KeyCode key) { module().Queue({.isKey = true, .key = key, .down = false}); }
void Input::QueueKeyPress(KeyCode key) {
    // The release goes one batch later, so GetKey is true for a frame in between.
    module().Queue({.isKey = true, .key = key, .down = true}, 0);
    module().Queue({.isKey = true, .key = key, .down = false}, 1);
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    const auto& names = Names();
    // Skips None, so the text "None" gives nullopt. Aliases are tried after the table and are not
    // written back: "Enter" reads as Return, which KeyName writes as "Return".
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return static_cast<KeyCode>(i);
    for (auto& [n, k] : kAliases)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    size_t i = index(key);
    // A value outside the table, such as Count, gives "None" instead of reading past the end.
    return i < Names().size() ? std::string_view(Names()[i]) : std::string_view("None");
}

}  // namespace platform
