#pragma once
// Keyboard and pad focus for the interface's buttons: one focused button at a time, drawn with a
// ring (a bright band with a dark edge, so it shows on light and dark art alike), moved between
// buttons by direction or in reading order and pressed like a click.
//
// Which buttons take focus is what a finger could press now: an active, interactable button whose
// centre picks to itself (or a child of it), so buttons under an open panel are out of reach by
// keys exactly as they are by touch. A button scrolled out of sight in a scroll view a finger could
// reach takes focus too, and focusing it scrolls it into view. A full-screen backdrop button is
// never a focus stop.
// The focus follows the screen: once its button is gone or covered, Focused() is nullptr and the
// ring disappears; the next move starts again from the screen's main button (the largest).
//
// The state lives in the UiModule of the current engine. All positions are reference pixels
// (1080 × 1920, y down).
#include "platform/math/Vector2.h"

#include <vector>

namespace platform {

class Button;

class UiFocus {
public:
    // The buttons that can take focus now, in drawing order (the last is on top).
    static std::vector<Button*> Candidates();
    // The same in reading order: rows from the top (centres within kRowTolerance share a row),
    // left to right within a row.
    static std::vector<Button*> ReadingOrder();
    static constexpr float kRowTolerance = 40.f;

    // The focused button, or nullptr (none yet, or it can no longer take focus).
    static Button* Focused();
    static void Focus(Button* button);
    static void Clear();

    // Moves the focus to the nearest candidate that lies in `direction` from the focused one (a
    // candidate straight ahead beats a nearer one off to the side); nothing there leaves it. With
    // no focus it goes to the main button. Returns the focused button.
    static Button* Move(Vector2 direction);
    // One step in reading order (step -1: back), wrapping round; with no focus, the main button.
    static Button* Next(int step = 1);
    // Clicks the focused button. With no focus it only shows the ring on the main button (a key
    // press never clicks what the player has not seen focused); false then, and when nothing can
    // take focus.
    static bool Activate();
    // The screen's main button: the largest candidate, the first in reading order among equals.
    static Button* Main();
};

}  // namespace platform
