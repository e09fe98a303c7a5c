#pragma once
// Keys, as game code reads them during a frame: GetKeyDown is true in the one frame in which the
// key went down. Devices (the window) and tests/scripts queue key changes; they take effect at the
// start of the next frame (step 1).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The keys the game can read and the player can bind (see Bindings). Named in scripts and in the
// stored bindings by KeyName: "Up", "W", "Space", "F3" …
enum class KeyCode {
    None,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Backspace, Tab, Shift, Control,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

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

    // The first key that went down this frame (None if none): what a "press a key" prompt takes.
    static KeyCode AnyKeyDown();

    // "Up", "Down", "Left", "Right", "Space", "Return", "Escape", "P", "F3", "0" … (scripts, stored
    // bindings); nullopt if unknown. "UpArrow" and the like are accepted as well.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    // The name KeyFromName reads back; "None" for None.
    static std::string_view KeyName(KeyCode key);
};

}  // namespace platform
