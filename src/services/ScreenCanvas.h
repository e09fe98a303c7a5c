#pragma once
// A full-screen interface as every screen of the game has it: a canvas over the whole window, a
// background picture that covers it at any shape (SetBackgroundFollowScreen), and a panel kept
// inside the screen's safe area (CanvasSafeArea), into which the screen's own interface goes, so
// that no notch or rounded corner hides a button.
#include <string>

namespace platform {
class Canvas;
class Image;
class Transform;
}  // namespace platform

class CanvasSafeArea;

class ScreenCanvas {
public:
    platform::Canvas* canvas = nullptr;
    platform::Image* background = nullptr;  // none without a background sprite
    CanvasSafeArea* safeArea = nullptr;
    platform::Transform* safe = nullptr;    // the safe-area panel

    // A canvas named `name` with a "Background" (when `backgroundSprite` is not empty) and a
    // "SafeArea" panel.
    static ScreenCanvas Make(const std::string& name, const std::string& backgroundSprite, int sortingOrder = 0);
};
