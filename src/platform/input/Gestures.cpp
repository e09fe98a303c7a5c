/*
 * Forwards subscriptions and pointer events to the current engine's InputModule, which recognises
 * the gestures in PollEvents and calls the handlers. Classify names a direction, and the module
 * uses it to label swipes. The synthetic swipes and taps are ordinary pointer events spread over
 * several frames, so they take the same path as a real finger. The picker is shared by the whole
 * process, while the threshold and subscriptions belong to the module.
 */
#include "platform/input/Gestures.h"

#include "platform/input/InputModule.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {
InputModule& module() { return Engine::Current().Module<InputModule>(); }
// Held in a function-local static, built on first use, so the picker can be set without a current
// engine. Whatever it captures must stay alive until it is replaced.
std::function<GameObject*(Vector2)>& picker() {
    static std::function<GameObject*(Vector2)> p;
    return p;
}

// Screen directions (y down) of the eight names, counter-clockwise from "Right".
struct Named {
    std::string_view name;
    Vector2 screen;
};
// Entry i lies at i × 45°, which Classify relies on for its index. The diagonals are longer than
// 1, so QueueSwipe normalizes them.
constexpr std::array<Named, 8> kEight{{
    {"Right", {1, 0}}, {"UpRight", {1, -1}}, {"Up", {0, -1}}, {"UpLeft", {-1, -1}},
    {"Left", {-1, 0}}, {"DownLeft", {-1, 1}}, {"Down", {0, 1}}, {"DownRight", {1, 1}},
}};
}  // namespace

int Gestures::Subscribe(GestureKind kind, Handler handler) { return module().Subscribe(kind, std::move(handler)); }
void Gestures::Unsubscribe(int id) {
    // An id may outlive the engine or its module; then there is nothing to remove and the call
    // does nothing.
    if (!Engine::HasCurrent()) return;
    if (auto* m = Engine::Current().FindModule<InputModule>()) m->Unsubscribe(id);
}

std::string Gestures::Classify(Vector2 d, float minDistance) {
    if (d.magnitude() < minDistance) return "None";
    // Angle counter-clockwise from screen right, with screen y pointing down.
    float angle = std::atan2(-d.y, d.x) * Mathf::Rad2Deg;
    // atan2 gives -180 to 180, and a negative angle would lead to a negative index.
    if (angle < 0.f) angle += 360.f;
    // Adding half a sector centres each one on its direction, and % 8 wraps the last half back to
    // Right. For d = (10, -10) the angle is 45, 67.5 / 45 floors to 1: UpRight. At 350, 372.5 / 45
    // floors to 8, which wraps to 0: Right.
    int sector = static_cast<int>(std::floor((angle + 22.5f) / 45.f)) % 8;
    return std::string(kEight[static_cast<size_t>(sector)].name);
}

void Gestures::QueuePointerDown(Vector2 p) {
    module().Queue({.action = InputModule::PointerAction::Down, .position = p});
}
void Gestures::QueuePointerMove(Vector2 p) {
    module().Queue({.action = InputModule::PointerAction::Move, .position = p});
}
void Gestures::QueuePointerUp(Vector2 p) { module().Queue({.action = InputModule::PointerAction::Up, .position = p}); }

void Gestures::QueueSwipe(std::string_view direction, Vector2 from) {
    // An unknown direction leaves this at zero, so the pointer goes down and up in place and
    // counts as a tap.
    Vector2 dir{};
    for (auto& n : kEight)
        if (n.name == direction) dir = n.screen.normalized();
    using A = InputModule::PointerAction;
    auto& m = module();
    m.Queue({.action = A::Down, .position = from}, 0);
    // Measured against the default threshold, so a script's swipe is the same whatever the setting.
    m.Queue({.action = A::Move, .position = from + dir * (kSwipeThreshold * 1.5f)}, 1);
    // The moves end 60 and 160 pixels from the start. The second exceeds even kMaxSwipeThreshold
    // of 150, so a swipe is recognised at the highest setting too.
    m.Queue({.action = A::Move, .position = from + dir * (kSwipeThreshold * 4.f)}, 2);
    m.Queue({.action = A::Up, .position = from + dir * (kSwipeThreshold * 4.f)}, 3);
}

void Gestures::QueueTap(Vector2 p) {
    using A = InputModule::PointerAction;
    module().Queue({.action = A::Down, .position = p}, 0);
    module().Queue({.action = A::Up, .position = p}, 1);
}

void Gestures::QueueDoubleTap(Vector2 p) {
    using A = InputModule::PointerAction;
    auto& m = module();
    m.Queue({.action = A::Down, .position = p}, 0);
    m.Queue({.action = A::Up, .position = p}, 1);
    m.Queue({.action = A::Down, .position = p}, 2);
    m.Queue({.action = A::Up, .position = p}, 3);
}

void Gestures::SetSwipeThreshold(float px) {
    module().swipeThreshold = std::clamp(px, kMinSwipeThreshold, kMaxSwipeThreshold);
}
float Gestures::SwipeThreshold() { return module().swipeThreshold; }

void Gestures::SetPicker(std::function<GameObject*(Vector2)> p) { picker() = std::move(p); }

// Without a picker nothing is hit; calling an empty std::function would throw.
GameObject* Gestures::Pick(Vector2 position) { return picker() ? picker()(position) : nullptr; }

}  // namespace platform
