#pragma once
// The screen as the game sees it: its size in pixels, the safe area (the part that no notch,
// rounded corner or system bar covers) and how the device is held. The window reports what it
// opens with and every resize (SetWindowSize); a phone backend would report everything (Report).
// Tests and the simulator put their own screen in front of both with Override.
//
// Conventions: pixels are the drawing surface's pixels (Graphics::screenSize()), and the safe area
// has its origin at the bottom left, y up, as game engines report it. Before anything reports,
// the screen is the 1080 × 1920 reference picture, held upright on a desktop, all of it safe.
#include <optional>

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class DeviceType { Desktop, Phone, Tablet };

// A rectangle in screen pixels, origin bottom left.
struct PixelRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool operator==(const PixelRect&) const = default;
};

struct ScreenFacts {
    int width = 1080;
    int height = 1920;
    std::optional<PixelRect> safeArea{};              // unset: the whole screen
    std::optional<ScreenOrientation> orientation{};   // unset: from the shape (wider than high: landscape)
    DeviceType deviceType = DeviceType::Desktop;
};

class Screen {
public:
    static int width();
    static int height();
    // Always inside the screen (a reported area that reaches past it is cut to it).
    static PixelRect safeArea();
    static ScreenOrientation orientation();
    static DeviceType deviceType();
    static bool isPhoneOrTablet() { return deviceType() != DeviceType::Desktop; }

    // The window's drawing size in pixels, when it opens and whenever it changes; the safe area is
    // then the whole window and the orientation follows its shape. A size of 0 (a minimised
    // window) is ignored: the game keeps laying out for the last real size.
    static void SetWindowSize(int widthPixels, int heightPixels);
    // Everything at once, from a platform that knows more than a window does. Sizes of 0 or less
    // are refused (logged) and the last facts are kept.
    static void Report(const ScreenFacts& facts);

    // Facts that win over whatever the window or platform reports, until ResetOverrides.
    static void Override(const ScreenFacts& facts);
    static void ResetOverrides();
};

}  // namespace platform
