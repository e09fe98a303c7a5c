/*
 * Turns queued key, pad and pointer events into the flags that Input and Gamepad read, and into
 * gestures for subscribers. Queue sorts events into batches, one for each coming frame. PollEvents
 * clears the last frame's edge flags, runs the pump, then applies the front batch in order;
 * pointer events go through ApplyPointer, which tracks the touch and sends gestures out through
 * Dispatch. It belongs once in each frame, before the game reads input, since another call would
 * clear the flags and use up the next batch.
 */
#include "platform/input/InputModule.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {


// The offset counts from the next batch to be applied. With an empty queue, offset 2 creates three
// batches, and the first two stay empty unless something else fills them.
void InputModule::Queue(QueuedEvent event, size_t frameOffset) {
    while (batches_.size() <= frameOffset) batches_.emplace_back();
    batches_[frameOffset].push_back(event);
}

int InputModule::Subscribe(GestureKind kind, Gestures::Handler handler) {
    int id = nextId_++;
    subscriptions_.push_back({id, kind, std::move(handler)});
    return id;
}

void InputModule::Unsubscribe(int id) {
    // Marks the entry instead of erasing it, because Dispatch may be walking the list by index;
    // PollEvents erases it later. An unknown id changes nothing.
    for (auto& s : subscriptions_)
        if (s.id == id) s.removed = true;
}

void InputModule::PollEvents() {
    // Edge flags last one frame. The held arrays are left alone, since they change only when an
    // event says so.
    downThisFrame.fill(false);
    upThisFrame.fill(false);
    padDownThisFrame.fill(false);
    padUpThisFrame.fill(false);
    anyKeyDown = anyPadDown = false;
    // Runs after the clearing and before the batch is taken, so events it queues at offset 0 take
    // effect in this same frame.
    if (pump_) pump_();
    wheel = pendingWheel;
    pendingWheel = 0.f;
    if (!batches_.empty()) {
        // Taken out of the queue before it is applied, because handlers may call Queue: their
        // events land in a later batch instead of growing the vector this loop walks.
        auto batch = std::move(batches_.front());
        batches_.pop_front();
        for (auto& e : batch) {
            if (e.isKey) ApplyKey(e.key, e.down);
            else if (e.pad != PadEvent::None) ApplyPad(e);
            else ApplyPointer(e.action, e.position);
        }
    }
    // Erasing waits until the batch is done, when no Dispatch loop here depends on the indexes.
    std::erase_if(subscriptions_, [](const Subscription& s) { return s.removed; });
}

void InputModule::ApplyKey(KeyCode key, bool down) {
    size_t i = static_cast<size_t>(key);
    // Compared with the held state, so a repeated down for a key already held is no new press.
    if (down && !held[i]) downThisFrame[i] = anyKeyDown = true;
    if (!down && held[i]) upThisFrame[i] = true;
    held[i] = down;
}

void InputModule::ApplyPadButton(PadButton button, bool down) {
    size_t i = static_cast<size_t>(button);
    if (down && !padHeld[i]) padDownThisFrame[i] = anyPadDown = true;
    if (!down && padHeld[i]) padUpThisFrame[i] = true;
    padHeld[i] = down;
}

void InputModule::ApplyPad(const QueuedEvent& e) {
    switch (e.pad) {
        case PadEvent::Button: ApplyPadButton(e.button, e.padDown); break;
        case PadEvent::Stick: {
            // The stick's sector is a button of its own: leaving a sector releases it, entering
            // one presses it (in that order, so a swing from left to up is one release, one press).
            stick = e.position;
            PadButton now = Gamepad::StickSector(stick, deadZone);
            // ApplyPadButton ignores releases of buttons not held and presses of those already
            // held, so moving within one sector changes nothing.
            for (PadButton b : {PadButton::StickUp, PadButton::StickDown, PadButton::StickLeft, PadButton::StickRight})
                if (b != now) ApplyPadButton(b, false);
            if (now != PadButton::None) ApplyPadButton(now, true);
            break;
        }
        case PadEvent::Connection:
            // The count stops at 0 even if more removals than connections are reported.
            padsConnected = std::max(0, padsConnected + e.connection);
            // A pad pulled out mid-press must not leave a button held down for ever.
            if (e.connection < 0) {
                // Released through ApplyPadButton rather than by clearing the array, so
                // GetButtonUp reports these releases in this frame.
                for (size_t i = 1; i < padHeld.size(); ++i)
                    if (padHeld[i]) ApplyPadButton(static_cast<PadButton>(i), false);
                stick = {};
            }
            break;
        case PadEvent::None: break;
    }
}

void InputModule::Dispatch(Gesture& g) {
    // Index loop over the handlers present now; handlers added meanwhile wait for the next gesture.
    size_t count = subscriptions_.size();
    for (size_t i = 0; i < count; ++i) {
        // Tested just before each call, so a handler unsubscribed by an earlier one during this
        // gesture is no longer called.
        if (subscriptions_[i].removed || subscriptions_[i].kind != g.kind) continue;
        auto handler = subscriptions_[i].handler;  // the list may grow while it runs
        handler(g);
    }
}

void InputModule::ApplyPointer(PointerAction action, Vector2 p) {
    Gesture g;
    g.position = p;
    g.startPosition = touching_ ? start_ : p;
    switch (action) {
        case PointerAction::Down: {
            touching_ = true;
            swiping_ = false;
            start_ = p;
            g.startPosition = p;
            g.kind = GestureKind::TouchDown;
            // The picker is asked only here. Later gestures of the same touch carry a null element
            // and isOverGui false, so a handler that cares must note the answer at TouchDown.
            g.pickedUIElement = Gestures::Pick(p);
            g.isOverGui = g.pickedUIElement != nullptr;
            Dispatch(g);
            break;
        }
        case PointerAction::Move: {
            // Movement without a touch, such as a mouse moving with no button down, reports
            // nothing.
            if (!touching_) break;
            g.kind = GestureKind::TouchMove;
            Dispatch(g);
            Vector2 delta = p - start_;
            // Measured from where the touch began, not from the last movement. With a threshold of
            // 40, going from (100, 500) to (100, 455) is 45 pixels and starts a swipe named "Up".
            if (!swiping_ && delta.magnitude() >= swipeThreshold) {
                swiping_ = true;
                g.kind = GestureKind::SwipeStart;
                g.swipe = Gestures::Classify(delta);
                Dispatch(g);
            }
            // Not an else: the movement that starts a swipe also sends its first Swipe, after
            // TouchMove and SwipeStart. The swipe continues even if the finger returns near its
            // start.
            if (swiping_) {
                g.kind = GestureKind::Swipe;
                g.swipe = Gestures::Classify(delta);
                Dispatch(g);
            }
            break;
        }
        case PointerAction::Up: {
            if (!touching_) break;
            touching_ = false;
            if (swiping_) {
                g.kind = GestureKind::SwipeEnd;
                g.swipe = Gestures::Classify(p - start_);
                Dispatch(g);
            } else {
                double now = Time::unscaledTime;
                // Time and distance are taken between two releases. A tap released at 5.00 at
                // (100, 100) and another at 5.25 at (130, 140) are 0.25 s and 50 pixels apart, so
                // they make a double tap.
                if (now - lastTapTime_ <= Gestures::kDoubleTapSeconds &&
                    Vector2::Distance(p, lastTapPos_) <= Gestures::kDoubleTapDistance) {
                    g.kind = GestureKind::DoubleTap;
                    Dispatch(g);
                    // Puts the last tap far in the past, so a quick third tap starts a new pair
                    // instead of making a second double tap.
                    lastTapTime_ = -10.0;
                } else {
                    lastTapTime_ = now;
                    lastTapPos_ = p;
                }
            }
            swiping_ = false;
            // Sent last, after any SwipeEnd or DoubleTap. The same Gesture is reused, so after a
            // swipe it still carries the final direction name.
            g.kind = GestureKind::TouchUp;
            Dispatch(g);
            break;
        }
    }
}

}  // namespace platform
