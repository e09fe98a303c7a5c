#pragma once
// Remembers the game window between runs: its size and place on the desktop, fullscreen, and the
// player's frame pacing (vsync, frame cap), in the player's store under keys of our own
// ("desktop.window.…"). Restored once the store is open, unless the command line chose
// (--window, --fullscreen, --fps win for that run); remembered at exit.
//
// A remembered place that is on no display any more (a monitor unplugged) is not used: the
// window opens centred instead. Sizes below kMinSize are not taken either.
#include <optional>
#include <vector>

namespace platform {

class Window;
struct AppOptions;

struct WindowPlacement {
    int x = 0, y = 0, width = 540, height = 960;
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

struct DisplayRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct FramePacing {
    bool vsync = true;
    int fpsCap = 0;  // 0: none beyond vsync or the display's refresh
    bool operator==(const FramePacing&) const = default;
};

class WindowPrefs {
public:
    static constexpr int kMinSize = 200;
    static constexpr int kMaxFpsCap = 500;

    // The stored placement, or nullopt when none is stored (or it is unusable).
    static std::optional<WindowPlacement> Stored();
    static void Store(const WindowPlacement& placement);
    static FramePacing StoredPacing();
    static void StorePacing(const FramePacing& pacing);

    // Whether a placement's window is at least partly on one of the displays (by a title bar's
    // worth, so it can still be grabbed).
    static bool Visible(const WindowPlacement& placement, const std::vector<DisplayRect>& displays);

    // Applies what is stored to the window, leaving alone what the options chose.
    static void Restore(Window& window, const AppOptions& options);
    // Stores the window's placement now (its last windowed size while fullscreen).
    static void Remember(Window& window);
};

}  // namespace platform
