/*
 * Checks the screen's size, orientation, device type and safe area, as the window reports them and
 * as an override replaces them. Both layers are static, so each test holds a ScreenReset that
 * clears them on leaving.
 */
#include "platform/device/Screen.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Declared first in a test, it cleans up however the test ends.
struct ScreenReset {
    ~ScreenReset() {
        Screen::ResetOverrides();
        Screen::Report({});
    }
};

void ExpectArea(PixelRect a, PixelRect want) {
    EXPECT_EQ(a.x, want.x);
    EXPECT_EQ(a.y, want.y);
    EXPECT_EQ(a.width, want.width);
    EXPECT_EQ(a.height, want.height);
}

}  // namespace

TEST(Screen, AWindowIsAllSafeAndHeldTheWayItsShapeSaysAndAMinimisedOneChangesNothing) {
    ScreenReset reset;
    Screen::Report({});
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::deviceType(), DeviceType::Desktop);
    ExpectArea(Screen::safeArea(), {0.f, 0.f, 1080.f, 1920.f});

    // Wider than high, so the orientation turns to landscape.
    Screen::SetWindowSize(1920, 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    ExpectArea(Screen::safeArea(), {0.f, 0.f, 1920.f, 1080.f});

    // Sizes with a zero or negative side are ignored and the last good one stays.
    Screen::SetWindowSize(0, 0);
    Screen::SetWindowSize(-5, 800);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

TEST(Screen, AnOverrideWinsUntilResetAndItsSafeAreaIsCutToTheScreen) {
    ScreenReset reset;
    Screen::SetWindowSize(540, 960);
    // The area spans x from -20 to 1180 and y from 90 to 2390; cut to 1080 × 2340, that leaves a
    // width of 1080 and a height of 2340 - 90 = 2250.
    Screen::Override({.width = 1080, .height = 2340, .safeArea = PixelRect{-20.f, 90.f, 1200.f, 2300.f},
                      .deviceType = DeviceType::Phone});
    Screen::SetWindowSize(600, 1000);  // the window keeps reporting behind the override
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(Screen::isPhoneOrTablet());
    ExpectArea(Screen::safeArea(), {0.f, 90.f, 1080.f, 2250.f});

    Screen::ResetOverrides();
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 1000);
    EXPECT_EQ(Screen::deviceType(), DeviceType::Desktop);
}
