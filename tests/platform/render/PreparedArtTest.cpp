// Art rasterised ahead of drawing, and frames marked as not whole.
#include "platform/app/Window.h"
#include "platform/device/Screen.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SdlGraphics.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
const std::filesystem::path kFixtureArt = std::filesystem::path(HEROCHAIN_TEST_FIXTURES) / "render" / "art";

struct Offscreen {
    std::unique_ptr<Window> window = Window::Open({.width = 200, .height = 100, .offscreen = true});
    ArtCache art{kFixtureArt};
    Offscreen() {
        if (window) window->graphics().SetArtCache(art);
    }
    SdlGraphics& g() { return window->graphics(); }
};
}  // namespace

// What Prepare rasterised is what the frame then draws: no new upload, nothing left out. The
// software renderer draws an exact-size texture once a size has settled; prepared art has it at once.
TEST(PreparedArt, APreparedPictureIsDrawnWithoutRasterisingAgain) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    ArtDraw draw;
    draw.dest = {3.f, 5.f, 123.f, 77.f};
    screen.g().Prepare("Test/Dot", draw);
    ArtDraw sliced = draw;
    sliced.sliceBorder = 10.f;
    screen.g().Prepare("Test/Dot", sliced);
    int prepared = screen.g().stats().artUploads;
    EXPECT_EQ(prepared, 2);
    for (int frame = 0; frame < 4; ++frame) {
        screen.g().BeginFrame();
        screen.g().DrawArt("Test/Dot", draw);
        screen.g().DrawArt("Test/Dot", sliced);
        EXPECT_EQ(screen.g().artDeferred(), 0);
    }
    EXPECT_EQ(screen.g().stats().artUploads, prepared);
}

// A frame asked to be held counts as not whole, that frame only; so does one whose new art did not
// fit in the frame's rasterising budget.
TEST(PreparedArt, AHeldFrameAndAFrameMissingArtAreNotWhole) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    screen.g().HoldNextFrame();
    screen.g().BeginFrame();
    EXPECT_GT(screen.g().artDeferred(), 0);
    screen.g().BeginFrame();
    EXPECT_EQ(screen.g().artDeferred(), 0);

    // Many different sizes of new art in one frame: the budget runs out and some wait.
    ArtDraw draw;
    for (int i = 0; i < 400 && screen.g().artDeferred() == 0; ++i) {
        draw.dest = {0.f, 0.f, 150.f + 9.f * i, 150.f + 9.f * i};
        screen.g().DrawArt("Test/Hero/front", draw);
    }
    EXPECT_GT(screen.g().artDeferred(), 0);
    screen.g().BeginFrame();
    EXPECT_EQ(screen.g().artDeferred(), 0);
}

// A closed window takes its size with it: a later headless layout in the same process sees the
// reference screen again.
TEST(PreparedArt, AClosedWindowGivesTheScreenBack) {
    {
        Offscreen screen;
        ASSERT_TRUE(screen.window);
        EXPECT_EQ(Screen::width(), 200);
        EXPECT_EQ(Screen::height(), 100);
    }
    EXPECT_EQ(Screen::width(), ScreenFacts{}.width);
    EXPECT_EQ(Screen::height(), ScreenFacts{}.height);
}
