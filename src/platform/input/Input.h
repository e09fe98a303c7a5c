#pragma once
// Keys, as game code reads them during a frame: GetKeyDown is true in the one frame in which the
// key went down. Devices (the window) and tests/scripts queue key changes; they take effect at the
// start of the next frame (step 1).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class KeyCode { None, UpArrow, DownArrow, LeftArrow, RightArrow, Space, Return, Escape, Backspace, P, M, F11, Count };

class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Queued for the next frame.
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    static void QueueKeyPress(KeyCode key);

    // "Up", "Down", "Left", "Right", "Space", "Return", "Escape", "P" … (scripts); nullopt if unknown.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);
};

}  // namespace platform
