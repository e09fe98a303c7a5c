/*
 * Gives game code static access to the pad state held by the current engine's InputModule. Reads
 * return flags that PollEvents set for this frame; the Queue functions add events that wait for a
 * later PollEvents. StickSector turns a stick position into one of four buttons, and the name
 * table links PadButton values to the text used in stored bindings.
 */
#include "platform/input/Gamepad.h"

#include "platform/input/InputModule.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {
InputModule& module() { return Engine::Current().Module<InputModule>(); }
size_t index(PadButton b) { return static_cast<size_t>(b); }

// Indexed by PadButton, so the order must match the enum. Too many names fail to compile, but a
// missing one would shift or blank the names after it without an error.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kNames{
    "None",   "A",         "B",          "X",         "Y",          "Back",    "Start",
    "Guide",  "LeftShoulder", "RightShoulder", "LeftStickPress", "RightStickPress",
    "DPadUp", "DPadDown",  "DPadLeft",   "DPadRight", "StickUp",    "StickDown", "StickLeft", "StickRight",
};
}  // namespace

bool Gamepad::GetButtonDown(PadButton b) { return module().padDownThisFrame[index(b)]; }
bool Gamepad::GetButton(PadButton b) { return module().padHeld[index(b)]; }
bool Gamepad::GetButtonUp(PadButton b) { return module().padUpThisFrame[index(b)]; }
PadButton Gamepad::AnyButtonDown() {
    const InputModule& m = module();
    if (!m.anyPadDown) return PadButton::None;
    const auto& down = m.padDownThisFrame;
    // Starts at 1 to pass over None. The first button is first in enum order, not in time: if A
    // and Start go down in the same frame, the result is A.
    for (size_t i = 1; i < down.size(); ++i)
        if (down[i]) return static_cast<PadButton>(i);
    return PadButton::None;
}
Vector2 Gamepad::LeftStick() { return module().stick; }
int Gamepad::Connected() { return module().padsConnected; }

// The lower bound matters: with a dead zone of 0, a resting stick at (0, 0) would pass the length
// test in StickSector and read as StickLeft.
void Gamepad::SetDeadZone(float fraction) { module().deadZone = std::clamp(fraction, 0.05f, 0.95f); }
float Gamepad::DeadZone() { return module().deadZone; }

PadButton Gamepad::StickSector(Vector2 s, float deadZone) {
    // The length decides first, then the larger axis. With a dead zone of 0.35, (0.2, 0.2) has
    // length 0.28 and gives None, while (0.3, 0.3) has length 0.42 and gives StickRight.
    if (std::hypot(s.x, s.y) < deadZone) return PadButton::None;
    // |x| >= |y| is the horizontal sector, borders included.
    if (std::fabs(s.x) >= std::fabs(s.y)) return s.x > 0.f ? PadButton::StickRight : PadButton::StickLeft;
    return s.y > 0.f ? PadButton::StickUp : PadButton::StickDown;
}

void Gamepad::QueueButtonDown(PadButton b) {
    module().Queue({.pad = InputModule::PadEvent::Button, .button = b, .padDown = true});
}
void Gamepad::QueueButtonUp(PadButton b) {
    module().Queue({.pad = InputModule::PadEvent::Button, .button = b, .padDown = false});
}
void Gamepad::QueueButtonPress(PadButton b) {
    // Press and release go into separate batches; in the same batch the button would already be up
    // again when the game reads GetButton.
    module().Queue({.pad = InputModule::PadEvent::Button, .button = b, .padDown = true}, 0);
    module().Queue({.pad = InputModule::PadEvent::Button, .button = b, .padDown = false}, 1);
}
void Gamepad::QueueStick(Vector2 s) { module().Queue({.position = s, .pad = InputModule::PadEvent::Stick}); }
void Gamepad::QueueConnection(int change) {
    module().Queue({.pad = InputModule::PadEvent::Connection, .connection = change});
}

std::optional<PadButton> Gamepad::ButtonFromName(std::string_view name) {
    // The search skips None, so the text "None" gives nullopt and callers such as
    // Bindings::FromText handle it themselves. The match is exact, including case.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PadButton>(i);
    return std::nullopt;
}

std::string_view Gamepad::ButtonName(PadButton b) {
    size_t i = index(b);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

}  // namespace platform
