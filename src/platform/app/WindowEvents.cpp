/*
 * Turns SDL's event queue into the game's input. PumpEvents drains the queue into HandleEvent,
 * which updates the window's own state and callbacks, keeps the list of open controllers, and
 * translates the rest for Input, Gamepad and Gestures. Keys and pad buttons go through lookup
 * tables that may give no result, in which case the event is dropped; pointer positions are first
 * converted to reference pixels. State kept between events (mouseDown_, fingerId_, the stick
 * values) decides which later events still count. Input is queued only while an engine is current,
 * whereas window and controller upkeep runs without one.
 */
#include "platform/app/Window.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/ReferenceFit.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

#include <SDL.h>

#include <optional>

// The window's events: keys, pads, pointer, focus and size, turned into the engine's input queues.

namespace platform {
namespace {

// Gives nullopt for keys the game has no code for, and HandleEvent then queues nothing. Left and
// right modifiers share one code, as do Return and the keypad's Enter.
std::optional<KeyCode> KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return KeyCode::Control;
        default: break;
    }
    // SDL's letter codes are consecutive, so the distance from SDLK_a is added to KeyCode::A:
    // SDLK_c is 2 further on and gives A + 2. This, like the digits and F keys below, relies on
    // KeyCode keeping each run consecutive and in the same order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return std::nullopt;
}

// A button without a case gives nullopt and is dropped by HandleEvent, for the press and the
// release alike.
std::optional<PadButton> PadButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;
    }
}

}  // namespace

// ---- events ---------------------------------------------------------------------------------------

Vector2 Window::ToReference(Vector2 windowPoint) const {
    Vector2 pixels = windowPoint;
    // Mouse events come in window points, the fit works in drawing pixels. In a 540-point-wide
    // window drawn 1080 pixels wide, x = 270 becomes 540. With no window, the point is taken as
    // pixels already; a zero size skips the division.
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) pixels = {windowPoint.x * pixelW_ / ww, windowPoint.y * pixelH_ / wh};
    }
    return ReferenceFit::For(pixelSize()).ToReference(pixels);
}

void Window::PumpEvents() {
    if (!videoStarted_) return;  // offscreen: no events (scripts and tests queue input themselves)
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
    // Tested before each use of the input queues, since events can arrive while no engine is
    // attached.
    bool engine = Engine::HasCurrent();
    switch (event.type) {
        // SDL usually sends this as well after the last window's close event, so onClose can run
        // twice for one closing and has to bear it.
        case SDL_QUIT:
            closeRequested_ = true;
            if (onClose) onClose();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    if (onClose) onClose();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    if (onMinimize) onMinimize(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Maximising also arrives here, so onMinimize(false) is called only when a
                    // minimise came before it.
                    if (minimized_) {
                        minimized_ = false;
                        if (onMinimize) onMinimize(false);
                    }
                    MakeTarget();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (onFocus) onFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (onFocus) onFocus(false);
                    break;
                // SDL sends this for size changes made by the program as well as by the user, so
                // both lead to MakeTarget.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    MakeTarget();
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            SDL_Keycode sym = event.key.keysym.sym;
            bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // Key repeats are left out, or holding F11 would keep flipping between window and
            // fullscreen. F11 itself still goes on to the game below.
            if (down && !event.key.repeat && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))))
                ToggleFullscreen();
            // Catches the release and the repeats too, so the game sees no half of the shortcut.
            if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) break;  // not a Return for the game
            // A held key thus reaches the game as one down and one up.
            if (event.key.repeat || !engine) break;
            if (auto key = KeyFor(sym)) {
                if (down) Input::QueueKeyDown(*key);
                else Input::QueueKeyUp(*key);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, good only for opening; the removal event carries an
            // instance id instead, which is why the id is looked up and kept in pads_.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning("a game controller was plugged in but cannot be opened ({})", SDL_GetError());
                break;
            }
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            bool known = false;
            for (auto& pad : pads_) known = known || pad.instance == id;
            if (known) {  // SDL may report a pad twice at start-up
                // SDL counts opens of the same controller, so this gives back only the extra one
                // and the handle in pads_ stays valid.
                SDL_GameControllerClose(controller);
                break;
            }
            // From here pads_ holds the open handle until the removal event closes it. This
            // happens without an engine too; only the connection notice is skipped then.
            pads_.push_back({controller, id});
            const char* name = SDL_GameControllerName(controller);
            Log::Info("game controller connected: {}", name ? name : "unnamed");
            if (engine) Gamepad::QueueConnection(+1);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            for (size_t i = 0; i < pads_.size(); ++i) {
                if (pads_[i].instance != event.cdevice.which) continue;
                SDL_GameControllerClose(pads_[i].controller);
                pads_.erase(pads_.begin() + static_cast<long>(i));
                Log::Info("game controller disconnected");
                // The stick values are shared by all pads and sent as a pair, so a leftover value
                // would otherwise go out with the next motion of the other axis.
                stickX_ = stickY_ = 0.f;
                if (engine) Gamepad::QueueConnection(-1);
                break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!engine) break;
            if (auto button = PadButtonFor(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) Gamepad::QueueButtonDown(*button);
                else Gamepad::QueueButtonUp(*button);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!engine) break;
            // The axis runs from -32768 to 32767: the lowest value would give about -1.00003 and
            // is held at -1.
            float value = std::max(-1.f, event.caxis.value / 32767.f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -value;  // SDL's y points down
            else break;
            // An event carries one axis, so the other is sent as last seen.
            Gamepad::QueueStick({stickX_, stickY_});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can make mouse events out of touches; skipping them keeps a finger, handled
            // below, from being queued twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !engine) break;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                // mouseDown_ is set only together with a queued press, so a release or move
                // without one is not passed on.
                Gestures::QueuePointerDown(ToReference({float(event.button.x), float(event.button.y)}));
            } else if (mouseDown_) {
                mouseDown_ = false;
                Gestures::QueuePointerUp(ToReference({float(event.button.x), float(event.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only during a press; plain hovering is not sent.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !engine) break;
            Gestures::QueuePointerMove(ToReference({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!engine) break;
            // Fingers are normalised to the window; the first finger down drives the pointer.
            Vector2 pixels{event.tfinger.x * pixelW_, event.tfinger.y * pixelH_};
            // ToReference is not used here because it expects window points, and these are pixels
            // already: 0.25 across a 1080-pixel width is 270.
            Vector2 reference = ReferenceFit::For(pixelSize()).ToReference(pixels);
            long long id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Further fingers are ignored while one drives the pointer; their moves and
                // releases fail the id test below.
                if (fingerId_ != -1) break;
                fingerId_ = id;
                Gestures::QueuePointerDown(reference);
            } else if (id == fingerId_) {
                if (event.type == SDL_FINGERMOTION) {
                    Gestures::QueuePointerMove(reference);
                } else {
                    // A finger still resting on the screen does not take over; the next finger to
                    // go down does.
                    fingerId_ = -1;
                    Gestures::QueuePointerUp(reference);
                }
            }
            break;
        }
        default: break;
    }
}

}  // namespace platform
