#include "platform/app/Window.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SdlGraphics.h"
#include "platform/util/Log.h"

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

TEST(SdlGraphics, SoftArtEdgesBlendWithoutDarkening) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    screen.g().Clear(Color::black());
    ArtDraw draw;
    draw.dest = {0, 0, 200, 100};
    screen.g().DrawArt("Test/Dot", draw);
    RgbaImage frame = screen.window->ReadPixels();
    RgbaImage art = screen.art.Rasterize({"Test/Dot", "", "", 200, 100});
    // White at coverage a over black must read as a grey of about a, not a² as it would if
    // premultiplied colour were blended as straight colour.
    int checked = 0;
    for (int x = 0; x < 100; x += 5) {
        int a = art.At(x, 50).a;
        if (a < 40 || a > 215) continue;
        EXPECT_NEAR(frame.At(x, 50).r, a, 6) << "x " << x;
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

// Opaque art may be copied instead of blended, but only where that draws the same picture: a
// faded or turned copy must still show what lies below.
TEST(SdlGraphics, OpaqueArtIsBlendedWhenFadedOrTurned) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    ArtDraw upright;
    upright.dest = {0, 0, 50, 50};
    ArtDraw faded = upright;
    faded.dest.x = 60;
    faded.tint.a = 0.5f;
    ArtDraw turned = upright;
    turned.dest.x = 120;
    turned.rotation = 45.f;
    for (int frame = 0; frame < 4; ++frame) {  // the same sizes again: the exact-size textures settle
        screen.g().BeginFrame();
        screen.g().Clear(Color{1.f, 0.f, 0.f, 1.f});
        for (const ArtDraw* d : {&upright, &faded, &turned}) screen.g().DrawArt("Test/Block", *d);
    }
    RgbaImage frame = screen.window->ReadPixels();
    EXPECT_EQ(frame.At(25, 25), (Rgba8{0, 0, 255, 255}));
    Rgba8 half = frame.At(85, 25);
    EXPECT_NEAR(half.r, 128, 8);
    EXPECT_NEAR(half.b, 128, 8);
    EXPECT_EQ(frame.At(145, 25), (Rgba8{0, 0, 255, 255}));  // the middle of the turned square
    EXPECT_EQ(frame.At(121, 1), (Rgba8{255, 0, 0, 255}));   // a corner it turned away from
}

TEST(SdlGraphics, MissingArtIsDrawnAsAMagentaCheckerAndRasterisedOnce) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    Log::SetQuiet(true);
    screen.g().Clear(Color::black());
    ArtDraw draw;
    draw.dest = {10, 10, 80, 80};
    for (int i = 0; i < 3; ++i) screen.g().DrawArt("Test/NotDrawnYet", draw);
    Log::SetQuiet(false);
    RgbaImage frame = screen.window->ReadPixels();
    EXPECT_EQ(frame.At(12, 12), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(frame.At(150, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(screen.g().stats().artUploads, 1);
}

TEST(SdlGraphics, FillAmountsShowOnlyTheirPart) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    Log::SetQuiet(true);  // the placeholder is a convenient solid picture
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> shown, hidden;  // points inside the 100 × 100 picture
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, {{5, 50}, {25, 50}}, {{35, 50}, {95, 50}}},
        {FillMethod::Horizontal, 1, 0.3f, {{95, 50}, {75, 50}}, {{65, 50}, {5, 50}}},
        {FillMethod::Vertical, 0, 0.5f, {{50, 95}, {50, 55}}, {{50, 45}, {50, 5}}},
        {FillMethod::Vertical, 1, 0.5f, {{50, 5}, {50, 45}}, {{50, 55}, {50, 95}}},
        // Clockwise from the top: a quarter covers the top-right quadrant only.
        {FillMethod::Radial360, 0, 0.25f, {{75, 25}, {95, 5}}, {{25, 25}, {25, 75}, {75, 75}}},
        {FillMethod::Radial360, 0, 0.75f, {{75, 75}, {25, 75}}, {{25, 25}}},
    };
    for (const auto& c : cases) {
        screen.g().Clear(Color::Hex(0x00ff00));
        ArtDraw draw;
        draw.dest = {0, 0, 100, 100};
        draw.fillMethod = c.method;
        draw.fillOrigin = c.origin;
        draw.fillAmount = c.amount;
        screen.g().DrawArt("Test/Solid", draw);
        RgbaImage frame = screen.window->ReadPixels();
        auto green = [&](std::pair<int, int> p) { return frame.At(p.first, p.second) == Rgba8{0, 255, 0, 255}; };
        for (auto p : c.shown) EXPECT_FALSE(green(p)) << int(c.method) << "/" << c.origin << " at " << p.first << "," << p.second;
        for (auto p : c.hidden) EXPECT_TRUE(green(p)) << int(c.method) << "/" << c.origin << " at " << p.first << "," << p.second;
    }
    Log::SetQuiet(false);
}

TEST(SdlGraphics, ClipsNestAndAnEmptyClipHidesEverything) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    auto& g = screen.g();
    g.Clear(Color::black());
    g.PushClip({0, 0, 100, 100});
    g.PushClip({50, 50, 100, 100});  // the intersection: 50 … 100
    g.FillRect({0, 0, 200, 100}, Color::white());
    g.PushClip({300, 300, 10, 10});  // nothing of it is on the screen
    g.FillRect({0, 0, 200, 100}, Color::Hex(0xff0000));
    g.PopClip();
    g.PopClip();
    g.PopClip();
    g.FillRect({190, 0, 10, 10}, Color::Hex(0x0000ff));
    RgbaImage frame = screen.window->ReadPixels();
    EXPECT_EQ(frame.At(75, 75), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(25, 25), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(frame.At(150, 75), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(frame.At(195, 5), (Rgba8{0, 0, 255, 255}));
}

// A nine-sliced picture at a fractional place and size (a panel on a window the canvas scales by
// an odd factor) once showed the colour below through thin lines where its slices meet.
TEST(SdlGraphics, NineSlicesMeetWithoutAGapAtFractionalPlaces) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    ArtDraw draw;
    draw.dest = {10.4f, 7.6f, 171.3f, 83.7f};
    draw.sliceBorder = 12.35f;
    for (int frame = 0; frame < 4; ++frame) {
        screen.g().BeginFrame();
        screen.g().Clear(Color{1.f, 0.f, 0.f, 1.f});
        screen.g().DrawArt("Test/Block", draw);
    }
    RgbaImage frame = screen.window->ReadPixels();
    int red = 0;
    for (int y = 10; y < 88; ++y)
        for (int x = 13; x < 179; ++x) red += frame.At(x, y).r > 40;
    EXPECT_EQ(red, 0) << "pixels inside the picture that show the red below";
}
