#pragma once
// Touch gestures, from a finger or the mouse alike: swipe start, swipe (with its eight-way direction
// name, reported on every movement while the finger is down), swipe end, double tap, and touch down
// with the interface element under the finger. Handlers are called during step 1 of a frame.
//
// Positions are in reference screen pixels (1080 × 1920 portrait, origin top-left).
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// TouchMove is every movement of a finger that is down (scroll views use it).
enum class GestureKind { SwipeStart, Swipe, SwipeEnd, DoubleTap, TouchDown, TouchMove, TouchUp, Count };

struct Gesture {
    GestureKind kind = GestureKind::TouchDown;
    Vector2 position{};        // current finger position
    Vector2 startPosition{};   // where the touch began
    std::string swipe = "None";  // "Up", "Down", "Left", "Right", "UpLeft", "UpRight", "DownLeft", "DownRight", "None"
    bool isOverGui = false;    // the touch is over an interface element that takes touches
    GameObject* pickedUIElement = nullptr;  // that element (valid during the handler only)
};

class Gestures {
public:
    using Handler = std::function<void(const Gesture&)>;

    // Returns an id for Unsubscribe. A handler may unsubscribe itself (or others) while called.
    static int Subscribe(GestureKind kind, Handler handler);
    static void Unsubscribe(int id);

    // Eight-way name of a movement in screen pixels (y down): 45° sectors centred on the eight
    // directions; "None" when the movement is shorter than minDistance.
    static std::string Classify(Vector2 screenDelta, float minDistance = 1.f);
    // A swipe is reported once the finger has travelled this far (reference pixels) from where it
    // went down: kSwipeThreshold unless the player chose another (SetSwipeThreshold, clamped to
    // kMinSwipeThreshold … kMaxSwipeThreshold).
    static constexpr float kSwipeThreshold = 40.f;
    static constexpr float kMinSwipeThreshold = 15.f;
    static constexpr float kMaxSwipeThreshold = 150.f;
    static void SetSwipeThreshold(float referencePixels);
    static float SwipeThreshold();
    // Two taps within this time and distance make a double tap.
    static constexpr float kDoubleTapSeconds = 0.3f;
    static constexpr float kDoubleTapDistance = 80.f;

    // Pointer stream from a device or a test (reference pixels). Queued; processed at step 1.
    static void QueuePointerDown(Vector2 position);
    static void QueuePointerMove(Vector2 position);
    static void QueuePointerUp(Vector2 position);
    // Synthetic gestures for tests and scripts: a whole swipe (down, move, up over the next frames)
    // in a named direction from the screen centre, a tap, a double tap.
    static void QueueSwipe(std::string_view direction, Vector2 from = {540.f, 1200.f});
    static void QueueTap(Vector2 position);
    static void QueueDoubleTap(Vector2 position);

    // The interface's picker: which element under a point takes touches (set by the UI layer).
    static void SetPicker(std::function<GameObject*(Vector2)> picker);
    static GameObject* Pick(Vector2 position);
};

}  // namespace platform
