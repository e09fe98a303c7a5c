/*
 * Checks how a helper on a canvas turns the screen's safe area into the anchors of a panel, and
 * how several helpers share the watch for screen changes. Tests describe a screen, build a harness
 * and canvases, and step before they read the anchors. The helpers are joined by a static list and
 * static last-seen values, so one detected change reaches every helper in the list. The final test
 * checks that this shared state does not carry over from one engine to the next.
 */
#include "services/CanvasSafeArea.h"

#include "ScreenScope.h"

#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Counts its refits.
struct CountingSafeArea : CanvasSafeArea {
    int refits = 0;
    // Counts and then calls the base version, so the panel is still fitted and its anchors can be
    // checked along with the count.
    void ApplySafeArea() override {
        ++refits;
        CanvasSafeArea::ApplySafeArea();
    }
};

// A canvas with a full-size panel fitted by a helper on the canvas object.
template <class Helper = CanvasSafeArea>
Helper* FittedCanvas(const std::string& name) {
    Canvas* canvas = ui::MakeCanvas(name);
    GameObject* panel = ui::MakeStretch(canvas->transform(), "SafeArea");
    auto* helper = canvas->AddComponent<Helper>();
    // Assigned only after AddComponent has returned, so a fit can reach the panel only later;
    // callers step the harness before expecting anchors.
    helper->safeAreaTransform = panel->GetComponent<RectTransform>();
    return helper;
}

// EXPECT_FLOAT_EQ allows a few units of rounding, so the helper may compute the fractions in
// another order than the tests do.
void ExpectAnchors(const CanvasSafeArea& helper, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(helper.safeAreaTransform->anchorMin.x, min.x);
    EXPECT_FLOAT_EQ(helper.safeAreaTransform->anchorMin.y, min.y);
    EXPECT_FLOAT_EQ(helper.safeAreaTransform->anchorMax.x, max.x);
    EXPECT_FLOAT_EQ(helper.safeAreaTransform->anchorMax.y, max.y);
}

// The last two numbers are a width and a height, not a far corner: the top edge lies at 100 + 1940
// = 2040, which leaves 300 px of the 2340 for the notch.
constexpr PixelRect kNotchedPhone{0.f, 100.f, 1080.f, 1940.f};  // 1080 × 2340, 300 px notch, 100 px bar

}  // namespace

TEST(CanvasSafeArea, FitsThePanelToTheSafeAreaAsFractionsOfTheCanvasPicture) {
    struct Case {
        std::string what;
        ScreenFacts screen;
        Vector2 min, max;
    };
    // Expected anchors are the safe area's edges divided by the screen size. For the tall phone, y
    // runs from 100 / 2340, about 0.043, to 2040 / 2340, about 0.872. On the landscape phone the
    // right edge is 120 + 2220 = 2340, the full width, so its anchor is 1. Rows without a safe
    // area expect the full 0 to 1.
    const Case cases[] = {
        {"whole reference screen", {}, {0.f, 0.f}, {1.f, 1.f}},
        {"whole tall phone screen", {.width = 1080, .height = 2340, .deviceType = DeviceType::Phone}, {0.f, 0.f}, {1.f, 1.f}},
        {"whole landscape window", {.width = 1920, .height = 1080}, {0.f, 0.f}, {1.f, 1.f}},
        {"notch over the picture",
         {.width = 1080, .height = 1920, .safeArea = PixelRect{0.f, 0.f, 1080.f, 1820.f}, .deviceType = DeviceType::Phone},
         {0.f, 0.f}, {1.f, 1820.f / 1920.f}},
        // The canvas is the whole 2340-high screen: the bar and the notch are cut off at its
        // edges, not at a letterboxed 9:16 picture inside it.
        {"notch and bar of a tall phone",
         {.width = 1080, .height = 2340, .safeArea = kNotchedPhone, .deviceType = DeviceType::Phone},
         {0.f, 100.f / 2340.f}, {1.f, 2040.f / 2340.f}},
        {"notch of a landscape phone, on the left",
         {.width = 2340, .height = 1080, .safeArea = PixelRect{120.f, 0.f, 2220.f, 1080.f}, .deviceType = DeviceType::Phone},
         {120.f / 2340.f, 0.f}, {1.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the harness so that the screen is in place when the engine starts, and
        // is let go only after the engine has ended.
        ScreenScope screen(c.screen);
        Harness harness;
        CanvasSafeArea* helper = FittedCanvas("Canvas");
        harness.Step();
        ExpectAnchors(*helper, c.min, c.max);
    }
}

TEST(CanvasSafeArea, ASafeAreaChangeOnAPhoneRefitsEveryHelperOnceEach) {
    ScreenScope screen({.width = 1080, .height = 2340, .deviceType = DeviceType::Phone});
    Harness harness;
    auto* menu = FittedCanvas<CountingSafeArea>("UIMain");
    auto* toast = FittedCanvas<CountingSafeArea>("Notification");
    // Three frames but one fit: an unchanged screen must not cause further refits.
    harness.Step(3);
    ASSERT_EQ(menu->refits, 1);  // its own first fit
    ASSERT_EQ(toast->refits, 1);

    // The size stays the same and only the safe area shrinks, so the change has to be noticed from
    // the safe area alone.
    Screen::Override({.width = 1080, .height = 2340, .safeArea = kNotchedPhone, .deviceType = DeviceType::Phone});
    harness.Step(5);
    // One first fit plus one for the change. A count of 3 would mean that each of the two helpers
    // had noticed the change and refitted both.
    EXPECT_EQ(menu->refits, 2);
    EXPECT_EQ(toast->refits, 2);
    ExpectAnchors(*toast, {0.f, 100.f / 2340.f}, {1.f, 2040.f / 2340.f});
    EXPECT_EQ(CanvasSafeArea::lastSafeArea, kNotchedPhone);
}

TEST(CanvasSafeArea, AHiddenFirstHelperLeavesTheWatchToTheNextAndADesktopOnlyRecordsItsSize) {
    ScreenScope screen({.width = 1080, .height = 2340, .deviceType = DeviceType::Phone});
    Harness harness;
    auto* hidden = FittedCanvas<CountingSafeArea>("UIShop");
    auto* shown = FittedCanvas<CountingSafeArea>("UIMain");
    harness.Step();
    hidden->gameObject().SetActive(false);
    Screen::Override({.width = 1080, .height = 2340, .safeArea = kNotchedPhone, .deviceType = DeviceType::Phone});
    harness.Step();
    // Being inactive takes the helper out of the watching but not out of the refit: it is still in
    // the list, so its panel is right when shown again.
    EXPECT_EQ(hidden->refits, 2);
    EXPECT_EQ(shown->refits, 2);

    // No phone type is given here. Size and safe area both change, yet the refit count stays at 2
    // and only the recorded resolution moves on.
    Screen::Override({.width = 1200, .height = 1600, .safeArea = PixelRect{0.f, 0.f, 1200.f, 1500.f}});
    harness.Step();
    EXPECT_EQ(shown->refits, 2);
    EXPECT_EQ(CanvasSafeArea::lastResolution, (CanvasSafeArea::Resolution{1200, 1600}));
}

TEST(CanvasSafeArea, HelpersLeaveTheListWhenDestroyedAndANewEngineStartsAfresh) {
    {
        Harness harness;
        CanvasSafeArea* first = FittedCanvas("A");
        CanvasSafeArea* second = FittedCanvas("B");
        // The list keeps the order in which the helpers were made.
        EXPECT_EQ(CanvasSafeArea::helpers, (std::vector<CanvasSafeArea*>{first, second}));
        Destroy(&first->gameObject());
        // Checked without a step: a helper has to leave the list during Destroy, or the list would
        // hold a pointer to a destroyed component.
        EXPECT_EQ(CanvasSafeArea::helpers, (std::vector<CanvasSafeArea*>{second}));
    }
    // The static list outlives the engine, so it has to be empty once the harness has gone out of
    // scope; otherwise the next engine would find helpers of the old one.
    EXPECT_TRUE(CanvasSafeArea::helpers.empty());
    EXPECT_FALSE(CanvasSafeArea::screenChangeVarsInitialized);
}
