#pragma once
// The engine module behind Input and Gestures: applies queued key and pointer changes at step 1
// and turns the pointer stream into gestures.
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
    struct QueuedEvent {
        bool isKey = false;
        KeyCode key = KeyCode::None;
        bool down = false;
        PointerAction action = PointerAction::Down;
        Vector2 position{};
    };
    // frameOffset 0: the next frame; 1: the one after …
    void Queue(QueuedEvent event, size_t frameOffset = 0);

    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, downThisFrame{}, upThisFrame{};

    int Subscribe(GestureKind kind, Gestures::Handler handler);
    void Unsubscribe(int id);
    bool pointerDown() const { return touching_; }
    // Mouse-wheel movement of this frame (positive: away from the player, i.e. scroll up).
    float wheel = 0.f;
    float pendingWheel = 0.f;

private:
    void ApplyKey(KeyCode key, bool down);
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
