#pragma once
// A full-screen interface as every screen of the game has it: a canvas over the whole window, a
// background picture that covers it at any shape (SetBackgroundFollowScreen), and a panel kept
// inside the screen's safe area (CanvasSafeArea), into which the screen's own interface goes, so
// that no notch or rounded corner hides a button.
#include "platform/math/Vector2.h"

#include <functional>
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

    // Preparation jobs for a scene's background load (SceneManager::RegisterPreparation): each
    // rasterises one picture of the screen at the size it will be drawn on the screen as it is
    // when the job runs, so that the screen appears whole. An image of `canvasSize` canvas units
    // (nine-sliced with `sliceBorder` canvas units when that is above 0), and a background that
    // SetBackgroundFollowScreen sizes.
    static std::function<void()> PrepareImage(std::string sprite, platform::Vector2 canvasSize, float sliceBorder = 0.f);
    static std::function<void()> PrepareBackground(std::string sprite);
};
