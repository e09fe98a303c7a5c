/*
 * Keeps the window's placement and pacing in PlayerPrefs and applies them to a Window again.
 * Restore reads through Stored and StoredPacing, which replace unusable values, and asks Visible
 * before moving the window; Remember writes the current placement back. An offscreen window
 * neither reads nor writes anything.
 */
#include "platform/app/WindowPrefs.h"

#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace platform {
namespace {
constexpr const char* kX = "desktop.window.x";
constexpr const char* kY = "desktop.window.y";
constexpr const char* kWidth = "desktop.window.width";
constexpr const char* kHeight = "desktop.window.height";
constexpr const char* kFullscreen = "desktop.window.fullscreen";
constexpr const char* kVsync = "desktop.window.vsync";
constexpr const char* kFpsCap = "desktop.window.fpsCap";
constexpr int kGrab = 40;  // pixels of the window that must be on a display
}  // namespace

std::optional<WindowPlacement> WindowPrefs::Stored() {
    // Width and height must both be stored; a missing position merely counts as 0, 0.
    if (!PlayerPrefs::HasKey(kWidth) || !PlayerPrefs::HasKey(kHeight)) return std::nullopt;
    WindowPlacement p;
    p.x = PlayerPrefs::GetInt(kX, 0);
    p.y = PlayerPrefs::GetInt(kY, 0);
    p.width = PlayerPrefs::GetInt(kWidth, 0);
    p.height = PlayerPrefs::GetInt(kHeight, 0);
    p.fullscreen = PlayerPrefs::GetInt(kFullscreen, 0) == 1;
    if (p.width < kMinSize || p.height < kMinSize || p.width > 16384 || p.height > 16384) {
        Log::Warning("the remembered window size {}×{} is not usable; the default size is used", p.width, p.height);
        return std::nullopt;
    }
    return p;
}

void WindowPrefs::Store(const WindowPlacement& p) {
    PlayerPrefs::SetInt(kX, p.x);
    PlayerPrefs::SetInt(kY, p.y);
    PlayerPrefs::SetInt(kWidth, p.width);
    PlayerPrefs::SetInt(kHeight, p.height);
    PlayerPrefs::SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

FramePacing WindowPrefs::StoredPacing() {
    FramePacing p;
    p.vsync = PlayerPrefs::GetInt(kVsync, 1) != 0;
    int cap = PlayerPrefs::GetInt(kFpsCap, 0);
    // A cap out of range is read as no cap, while StorePacing clamps it: 600 is stored as 500, but
    // a 600 found in the store gives 0.
    p.fpsCap = cap >= 0 && cap <= kMaxFpsCap ? cap : 0;
    return p;
}

void WindowPrefs::StorePacing(const FramePacing& p) {
    PlayerPrefs::SetInt(kVsync, p.vsync ? 1 : 0);
    PlayerPrefs::SetInt(kFpsCap, std::clamp(p.fpsCap, 0, kMaxFpsCap));
}

bool WindowPrefs::Visible(const WindowPlacement& p, const std::vector<DisplayRect>& displays) {
    for (const DisplayRect& d : displays) {
        int left = std::max(p.x, d.x), right = std::min(p.x + p.width, d.x + d.width);
        int top = std::max(p.y, d.y), bottom = std::min(p.y + p.height, d.y + d.height);
        // The overlap must be 40 pixels both ways: on a 1920-wide display at 0, a window at x =
        // 1880 passes and one at 1881 does not. The last test keeps the top edge within reach: at
        // y = -41 it fails however much of the window shows.
        if (right - left >= kGrab && bottom - top >= kGrab && p.y >= d.y - kGrab) return true;
    }
    return false;
}

void WindowPrefs::Restore(Window& window, const AppOptions& o) {
    if (window.offscreen()) return;
    // Comes before the placement is looked up, so pacing is applied even when no placement is
    // stored.
    if (!o.fpsGiven) window.SetPacing(StoredPacing());
    auto stored = Stored();
    if (!stored) return;
    if (!o.windowGiven) {
        window.Resize(stored->width, stored->height);
        if (Visible(*stored, window.Displays())) {
            window.Place(stored->x, stored->y);
            Log::Info("window as last time: {}×{} at ({}, {})", stored->width, stored->height, stored->x, stored->y);
        } else {
            Log::Info("window as last time: {}×{}, centred (its place is on no display now)", stored->width, stored->height);
        }
    }
    // Comes after size and place, which are applied first; skipped when the window is already in
    // the stored mode.
    if (!o.fullscreenGiven && stored->fullscreen != window.fullscreen()) window.SetFullscreen(stored->fullscreen);
}

// Writes the placement only; pacing is stored through StorePacing.
void WindowPrefs::Remember(Window& window) {
    if (window.offscreen()) return;
    if (auto placement = window.WindowedPlacement()) Store(*placement);
}

}  // namespace platform
