#pragma once
// The engine module behind Input and Gestures: applies queued key and pointer changes at step 1
// and turns the pointer stream into gestures.
#include "platform/input/Gamepad.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/scene/EngineModule.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

class InputModule : public EngineModule {
public:
    explicit InputModule(Engine&) {}

    void PollEvents() override;

    // A device backend (the window) that pushes its events into the queues before they are applied.
    void SetDevicePump(std::function<void()> pump) { pump_ = std::move(pump); }

    enum class PointerAction { Down, Move, Up };
    enum class PadEvent { None, Button, Stick, Connection };
    // A key (isKey), a pad event (pad ≠ None: a button, the stick at `position`, or a pad plugged
    // in or out) or else a pointer action at `position`.
    struct QueuedEvent {
        bool isKey = false;
        KeyCode key = KeyCode::None;
        bool down = false;
        PointerAction action = PointerAction::Down;
        Vector2 position{};
        PadEvent pad = PadEvent::None;
        PadButton button = PadButton::None;
        bool padDown = false;
        int connection = 0;
    };
    // frameOffset 0: the next frame; 1: the one after …
    void Queue(QueuedEvent event, size_t frameOffset = 0);

    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, downThisFrame{}, upThisFrame{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld{}, padDownThisFrame{}, padUpThisFrame{};
    // Whether any entry of downThisFrame / padDownThisFrame is set: the game asks every frame
    // whether anything was pressed, and nearly always nothing was.
    bool anyKeyDown = false, anyPadDown = false;
    Vector2 stick{};
    float deadZone = Gamepad::kDefaultDeadZone;
    int padsConnected = 0;
    // Reference pixels a finger travels before a swipe is reported (Gestures::SetSwipeThreshold).
    float swipeThreshold = Gestures::kSwipeThreshold;

    int Subscribe(GestureKind kind, Gestures::Handler handler);
    void Unsubscribe(int id);
    bool pointerDown() const { return touching_; }
    // Mouse-wheel movement of this frame (positive: away from the player, i.e. scroll up).
    float wheel = 0.f;
    float pendingWheel = 0.f;

private:
    void ApplyKey(KeyCode key, bool down);
    void ApplyPad(const QueuedEvent& event);
    void ApplyPadButton(PadButton button, bool down);
    void ApplyPointer(PointerAction action, Vector2 position);
    void Dispatch(Gesture& g);

    struct Subscription {
        int id;
        GestureKind kind;
        Gestures::Handler handler;
        bool removed = false;
    };
    std::vector<Subscription> subscriptions_;
    int nextId_ = 1;
    std::deque<std::vector<QueuedEvent>> batches_;
    std::function<void()> pump_;

    bool touching_ = false;
    bool swiping_ = false;
    Vector2 start_{};
    double lastTapTime_ = -10.0;
    Vector2 lastTapPos_{};
};

}  // namespace platform
