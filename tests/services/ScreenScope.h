#pragma once
// Puts a screen in front of whatever the platform reports, for one test.
#include "platform/device/Screen.h"

struct ScreenScope {
    explicit ScreenScope(const platform::ScreenFacts& facts) { platform::Screen::Override(facts); }
    ~ScreenScope() { platform::Screen::ResetOverrides(); }
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;
};
