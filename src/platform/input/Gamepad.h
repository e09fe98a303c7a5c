#pragma once
// Game controllers (SDL's game controller mapping: an Xbox-style layout whatever the pad), read
// like keys: GetButtonDown is true in the one frame in which the button went down. Every connected
// pad feeds the same buttons, so a second pad simply also plays; pads come and go at any time
// (hot-plug), and a pad unplugged while a button is held releases it.
//
// The left stick also acts as four buttons, StickUp … StickRight: it "presses" the one of the four
// 90° sectors it points into once it leaves the dead zone, and releases it when it leaves that
// sector or falls back into the dead zone. So a stick steers exactly like the D-pad and the arrow
// keys, one request per push, through the same rules. Exactly on a sector border (a diagonal) the
// horizontal sector wins.
//
// Stick values are -1 … 1 with y pointing up (pushing the stick away from the player is +y).
#include "platform/math/Vector2.h"

#include <optional>
#include <string_view>

namespace platform {

enum class PadButton {
    None,
    A, B, X, Y, Back, Start, Guide, LeftShoulder, RightShoulder, LeftStickPress, RightStickPress,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    StickUp, StickDown, StickLeft, StickRight,
    Count
};

class Gamepad {
public:
    static bool GetButtonDown(PadButton button);
    static bool GetButton(PadButton button);
    static bool GetButtonUp(PadButton button);
    // The first button that went down this frame (None if none).
    static PadButton AnyButtonDown();
    static Vector2 LeftStick();
    // How many pads are connected now.
    static int Connected();

    // The stick's dead zone, as a fraction of full travel (default kDefaultDeadZone).
    static void SetDeadZone(float fraction);
    static float DeadZone();
    static constexpr float kDefaultDeadZone = 0.35f;
    // The stick button a stick position presses: None inside the dead zone (|stick| < deadZone).
    static PadButton StickSector(Vector2 stick, float deadZone);

    // From the device (the window) or a test; applied at step 1 of the next frame.
    static void QueueButtonDown(PadButton button);
    static void QueueButtonUp(PadButton button);
    // Down in the next frame, up in the one after.
    static void QueueButtonPress(PadButton button);
    static void QueueStick(Vector2 stick);
    // A pad was plugged in (+1) or out (-1); unplugging the last releases every button and the stick.
    static void QueueConnection(int change);

    // "A", "B", "Start", "DPadUp", "StickLeft" …; nullopt if unknown.
    static std::optional<PadButton> ButtonFromName(std::string_view name);
    static std::string_view ButtonName(PadButton button);
};

}  // namespace platform
