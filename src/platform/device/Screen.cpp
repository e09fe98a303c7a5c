/*
 * Keeps the last usable reported facts beside an optional override, and the getters read whichever
 * applies through Facts(). Reports are still stored while an override is in force, so
 * ResetOverrides brings up the newest reported screen, not the one from before the override.
 */
#include "platform/device/Screen.h"

#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct ScreenState {
    ScreenFacts reported;
    std::optional<ScreenFacts> overridden;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

const ScreenFacts& Facts() {
    const ScreenState& s = State();
    return s.overridden ? *s.overridden : s.reported;
}

bool Usable(const ScreenFacts& facts, const char* who) {
    if (facts.width > 0 && facts.height > 0) return true;
    Log::Warning("{} reported a screen of {} x {} pixels; keeping the last size ({} x {})", who, facts.width,
                 facts.height, Facts().width, Facts().height);
    return false;
}

}  // namespace

int Screen::width() { return Facts().width; }

int Screen::height() { return Facts().height; }

PixelRect Screen::safeArea() {
    const ScreenFacts& f = Facts();
    auto w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    if (!f.safeArea) return {0.f, 0.f, w, h};
    // Cut to the screen: an area past its edges would lay panels out beyond the picture.
    const PixelRect& a = *f.safeArea;
    // std::clamp passes a NaN straight through, so it has to be caught before the cutting below.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.width) || !std::isfinite(a.height)) {
        Log::WarningOnce("screen-safe-area", "the reported safe area is not a finite rectangle; using the whole screen");
        return {0.f, 0.f, w, h};
    }
    // The far edges are computed from the uncut origin, so what lies outside is lost, not shifted:
    // x = -50 with width 500 gives 0 to 450. Using x0 and y0 as lower bounds keeps the size from
    // going negative.
    float x0 = std::clamp(a.x, 0.f, w), y0 = std::clamp(a.y, 0.f, h);
    float x1 = std::clamp(a.x + std::max(a.width, 0.f), x0, w), y1 = std::clamp(a.y + std::max(a.height, 0.f), y0, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenOrientation Screen::orientation() {
    const ScreenFacts& f = Facts();
    if (f.orientation) return *f.orientation;
    // A square screen counts as portrait.
    return f.width > f.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

DeviceType Screen::deviceType() { return Facts().deviceType; }

void Screen::SetWindowSize(int widthPixels, int heightPixels) {
    // Starts from a copy so that the device type of an earlier Report survives a resize.
    ScreenFacts facts = State().reported;
    facts.width = widthPixels;
    facts.height = heightPixels;
    facts.safeArea.reset();
    facts.orientation.reset();
    // Leaves before Usable, so minimising logs no warning; a negative size still goes on to be
    // warned about and refused.
    if (widthPixels == 0 || heightPixels == 0) return;  // minimised: nothing to lay out for
    if (Usable(facts, "the window")) State().reported = facts;
}

void Screen::Report(const ScreenFacts& facts) {
    if (Usable(facts, "the platform")) State().reported = facts;
}

void Screen::Override(const ScreenFacts& facts) {
    if (facts.width <= 0 || facts.height <= 0) {
        Log::Warning("Screen::Override got a screen of {} x {} pixels; the override is not taken", facts.width,
                     facts.height);
        return;
    }
    State().overridden = facts;
}

void Screen::ResetOverrides() { State().overridden.reset(); }

}  // namespace platform
