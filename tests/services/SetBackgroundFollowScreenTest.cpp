#include "services/SetBackgroundFollowScreen.h"

#include "ScreenScope.h"

#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SetBackgroundFollowScreen, ChoosesTheBackgroundSizeByTheRoundedAspectRatio) {
    struct Case {
        int width, height;
        Vector2 size;
    };
    const Case cases[] = {
        {1080, 1920, {1100, 1950}},  // 1.777… → 1.8
        {1080, 2340, {1440, 2550}},  // 2.166… → 2.2, above 2.1
        {1080, 2160, {1220, 2160}},  // 2.0
        {1200, 1600, {1440, 2550}},  // 1.333… → 1.3
        {1000, 1400, {1100, 1950}},  // 1.4
        {1000, 1500, {1280, 2272}},  // 1.5
        {1200, 1920, {1200, 2128}},  // 1.6
        {1000, 1700, {1100, 1950}},  // 1.7
        {1000, 1900, {1100, 1950}},  // 1.9
        {1000, 2100, {1290, 2280}},  // 2.1
        {1440, 3200, {1440, 2550}},  // 2.222…
        {1920, 1080, {1100, 1950}},  // landscape, 0.5625 → 0.6: below 1.3
        // Halves go to the even neighbour, after the 32-bit float arithmetic:
        {800, 1000, {1100, 1950}},   // 1.25 → 1.2 (not 1.3)
        {1080, 1782, {1200, 2128}},  // 1.65f × 10 is 16.5 in float → 1.6 (not 1.7)
        {1000, 2050, {1220, 2160}},  // 2.05f × 10 is 20.5 in float → 2.0 (not 2.1)
        {800, 1800, {1440, 2550}},   // 2.25 → 2.2
        {0, 1920, {1100, 1950}},     // no width: the default size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Vector2 size = SetBackgroundFollowScreen::SizeForScreen(c.width, c.height);
        EXPECT_EQ(size.x, c.size.x);
        EXPECT_EQ(size.y, c.size.y);
    }
}

TEST(SetBackgroundFollowScreen, SizesItsBackgroundWhenCreatedOrSaysWhyNot) {
    ScreenScope screen({.width = 1080, .height = 2160, .deviceType = DeviceType::Phone});
    Harness harness;
    GameObject* object = GameObject::Create("Background");
    auto* bg = object->AddComponent<RectTransform>();
    Engine::Current().BeginBuild();  // as a template does: configured values first, then Awake
    auto* follow = object->AddComponent<SetBackgroundFollowScreen>();
    follow->Bg = bg;
    Engine::Current().EndBuild();
    EXPECT_EQ(bg->sizeDelta, (Vector2{1220.f, 2160.f}));
    EXPECT_EQ(follow->widthImg, 1220.f);

    Log::StartCapture();
    GameObject::Create("Bare")->AddComponent<SetBackgroundFollowScreen>();
    EXPECT_TRUE(Log::CapturedContains("no background rectangle"));
    Log::StopCapture();
}

// The table's size already covers every portrait canvas it was made for; a landscape window or a
// very long phone needs the picture scaled up, evenly, and a resized window is refitted.
TEST(SetBackgroundFollowScreen, CoversTheWholeCanvasAtEveryShapeAndAfterAResize) {
    struct Case {
        int width, height;
        Vector2 size;
        float scale;
    };
    const Case cases[] = {
        {540, 960, {1100.f, 1950.f}, 1.f},
        {540, 1170, {1440.f, 2550.f}, 1.f},
        {400, 900, {1440.f, 2550.f}, 1.f},
        {800, 600, {1100.f, 1950.f}, 1920.f / 1100.f},   // a 1920 × 1440 canvas
        {1080, 2592, {1440.f, 2550.f}, 2592.f / 2550.f},  // 2.4:1, longer than the tallest picture
    };
    Harness harness;
    GameObject* object = GameObject::Create("Background");
    auto* bg = object->AddComponent<RectTransform>();
    Engine::Current().BeginBuild();
    auto* follow = object->AddComponent<SetBackgroundFollowScreen>();
    follow->Bg = bg;
    Engine::Current().EndBuild();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ScreenScope screen({.width = c.width, .height = c.height});
        harness.Step();
        EXPECT_EQ(bg->sizeDelta, c.size);
        EXPECT_NEAR(object->transform().localScale().x, c.scale, 1e-4f);
        RectF covered = bg->CanvasRect(), canvas = Canvas::Rect();
        EXPECT_LE(covered.x, canvas.x + 0.01f);
        EXPECT_LE(covered.y, canvas.y + 0.01f);
        EXPECT_GE(covered.x + covered.w, canvas.x + canvas.w - 0.01f);
        EXPECT_GE(covered.y + covered.h, canvas.y + canvas.h - 0.01f);
    }
}
