/*
 * Checks the interface from layout to input: rectangles from anchors, canvas scaling, text size
 * and content, drawing order, button presses, scrolling and drifting. Layout tests compare
 * computed rectangles. Drawing tests pass a recording Graphics to UiModule or to a Text and
 * compare what arrived, and input tests queue pointer events that take effect on the next Step.
 * Canvas units have y up from the bottom, reference units have y down from the top. Tests that
 * override the screen or the language put it back at the end, as those settings are shared.
 */
#include "platform/app/Harness.h"
#include "platform/device/Screen.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Gestures.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrift.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Allows only the rounding error of a few float steps, so the expected numbers have to be worked
// out exactly.
void ExpectRect(RectF r, RectF want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.w, want.w);
    EXPECT_FLOAT_EQ(r.h, want.h);
}

// Records what is drawn, in order.
class RecordingGraphics : public Graphics {
public:
    // Art is stored by its path, text with the prefix "text:", and clips and fills as plain words,
    // so one comparison covers both content and order.
    std::vector<std::string> drawn;
    // Half the 1080 × 1920 reference, which makes the canvas scale 0.5.
    Vector2 screenSize() const override { return {540.f, 960.f}; }
    bool headless() const override { return true; }
    void DrawArt(const std::string& path, const ArtDraw&) override { drawn.push_back(path); }
    void DrawText(const std::string& utf8, RectF, const TextStyle&) override { drawn.push_back("text:" + utf8); }
    Vector2 MeasureText(const std::string&, const TextStyle&, float) override { return {}; }
    void FillRect(RectF, Color) override { drawn.push_back("rect"); }
    void PushClip(RectF) override { drawn.push_back("clip"); }
    void PopClip() override { drawn.push_back("unclip"); }
    Vector2 ArtSize(const std::string&) override { return {200.f, 100.f}; }
};

}  // namespace

TEST(RectTransform, LaysOutByAnchorsPivotAndScale) {
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    // A top bar that stretches across, 200 high, anchored at the top.
    GameObject* bar = GameObject::Create("bar", &canvas->transform());
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->anchorMin = {0.f, 1.f};
    barRect->anchorMax = {1.f, 1.f};
    barRect->pivot = {0.5f, 1.f};
    // On an axis where the anchors are apart, sizeDelta is added to the stretch between them: 1080
    // - 40 = 1040 wide. On the other axis it is the height itself.
    barRect->sizeDelta = {-40.f, 200.f};
    // The top edge is at 1920 with y up, so the bar starts at 1920 - 200 = 1720. In reference
    // units the same bar starts at 0.
    ExpectRect(barRect->CanvasRect(), {20.f, 1720.f, 1040.f, 200.f});
    ExpectRect(barRect->ReferenceRect(), {20.f, 0.f, 1040.f, 200.f});
    // A 100 × 100 child at the bar's right end, then the bar scaled to half about its pivot.
    GameObject* icon = ui::MakeRect(bar->transform(), "icon", {0.f, 0.f}, {100.f, 100.f});
    auto* iconRect = icon->GetComponent<RectTransform>();
    // The anchor also serves as the pivot: the icon's right edge meets the bar's at 1060, so x is
    // 960, and it is centred on the bar's middle at 1820, so y is 1770.
    iconRect->SetAnchor({1.f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
    ExpectRect(iconRect->CanvasRect(), {960.f, 1770.f, 100.f, 100.f});
    // Scaling about the pivot (540, 1920) keeps the top edge in place and halves the bar to 520 ×
    // 100. The icon's centre was (470, -100) from that pivot and moves to (235, -50), giving (775,
    // 1870) and a 50 × 50 square around it.
    bar->transform().SetLocalScale({0.5f, 0.5f, 1.f});
    ExpectRect(barRect->CanvasRect(), {280.f, 1820.f, 520.f, 100.f});
    ExpectRect(iconRect->CanvasRect(), {750.f, 1845.f, 50.f, 50.f});
}

TEST(Canvas, MatchesTheWidthUnlessThatLeavesFewerThan1440UnitsOfHeightAndCoversTheWholeScreen) {
    struct Case {
        Vector2 screen;
        // Pixels per canvas unit: the smaller of width / 1080 and height / 1440.
        float scale;
        RectF canvas;  // in canvas units, the reference picture at 0 … 1080 × 0 … 1920
    };
    // At 540 × 1170 the scale is 0.5 and the height 2340, and the extra 420 is split evenly, so y
    // starts at -210. At 800 × 600 matching the width would leave only 810 units of height, so the
    // scale is 600 / 1440, the width 1920, and x starts at (1080 - 1920) / 2 = -420.
    const Case cases[] = {
        {{540, 960}, 0.5f, {0, 0, 1080, 1920}},            // the reference shape
        {{1080, 1920}, 1.f, {0, 0, 1080, 1920}},
        {{540, 1170}, 0.5f, {0, -210, 1080, 2340}},        // 19.5:9: taller, same width
        {{1080, 2340}, 1.f, {0, -210, 1080, 2340}},
        {{400, 900}, 400.f / 1080.f, {0, -255, 1080, 2430}},  // 20:9
        {{600, 800}, 600.f / 1080.f, {0, 240, 1080, 1440}},   // 3:4: the last shape that matches the width
        {{800, 600}, 600.f / 1440.f, {-420, 240, 1920, 1440}},  // landscape: 1440 high
        {{1920, 1080}, 0.75f, {-740, 240, 2560, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(c.screen), c.scale);
        RectF canvas = Canvas::Rect(c.screen);
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
        EXPECT_NEAR(canvas.w, c.canvas.w, 0.01f);
        EXPECT_NEAR(canvas.h, c.canvas.h, 0.01f);
        // The canvas is the screen, edge to edge: nothing is letterboxed.
        RectF onScreen = Canvas::ToScreen(canvas, c.screen);
        EXPECT_NEAR(onScreen.x, 0.f, 0.01f);
        EXPECT_NEAR(onScreen.y, 0.f, 0.01f);
        EXPECT_NEAR(onScreen.w, c.screen.x, 0.01f);
        EXPECT_NEAR(onScreen.h, c.screen.y, 0.01f);
    }
    // Shows the flip of y: a strip along the canvas top, 1720 to 1920, lands at pixel 0 and is 200
    // × 0.5 = 100 high.
    ExpectRect(Canvas::ToScreen({0.f, 1720.f, 1080.f, 200.f}, {540.f, 960.f}), {0.f, 0.f, 540.f, 100.f});
}

TEST(Canvas, ElementsAnchoredToAnEdgeFollowTheScreenWhenItChanges) {
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    GameObject* bar = GameObject::Create("bar", &canvas->transform());
    auto* top = bar->AddComponent<RectTransform>();
    top->SetAnchor({0.5f, 1.f}, {0.f, 0.f}, {1080.f, 180.f});
    auto* fill = ui::MakeStretch(canvas->transform(), "dim")->GetComponent<RectTransform>();
    auto* middle = ui::MakeRect(canvas->transform(), "logo", {0.f, 430.f}, {900.f, 360.f})->GetComponent<RectTransform>();
    struct Shape {
        int width, height;
    };
    // The first shape comes back at the end, to show that the layout depends on the current screen
    // and not on those before it.
    for (Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{800, 600}, Shape{540, 960}}) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        Screen::Override({.width = shape.width, .height = shape.height});
        Vector2 screen{float(shape.width), float(shape.height)};
        EXPECT_NEAR(Canvas::ToScreen(top->CanvasRect(), screen).y, 0.f, 0.01f);  // at the top edge
        RectF dim = Canvas::ToScreen(fill->CanvasRect(), screen);
        EXPECT_NEAR(dim.x, 0.f, 0.01f);
        EXPECT_NEAR(dim.y, 0.f, 0.01f);
        EXPECT_NEAR(dim.w, screen.x, 0.01f);
        EXPECT_NEAR(dim.h, screen.y, 0.01f);
        // Anchored to the centre (540, 960), its own centre is at 960 + 430 = 1390, so it spans
        // 1210 to 1570 whatever the screen's shape.
        ExpectRect(middle->CanvasRect(), {90.f, 1210.f, 900.f, 360.f});  // keeps its place in the picture
    }
    Screen::ResetOverrides();
}

TEST(Text, IsNeverDrawnSmallerThanItCanBeRead) {
    // Replaces the fixed screen size by one the test can change, and keeps the font size in pixels
    // of each text drawn.
    struct Sizes : RecordingGraphics {
        Vector2 screen;
        std::vector<float> sizes;
        Vector2 screenSize() const override { return screen; }
        void DrawText(const std::string&, RectF, const TextStyle& style) override { sizes.push_back(style.size); }
    };
    Harness harness;
    Sizes g;
    Text* text = ui::MakeText(ui::MakeCanvas("Canvas")->transform(), "tip", "Hello", {}, {800.f, 100.f}, 34.f, false);
    for (Vector2 screen : {Vector2{1080.f, 1920.f}, Vector2{540.f, 960.f}, Vector2{400.f, 900.f}, Vector2{800.f, 600.f}}) {
        g.screen = screen;
        // Draws the text directly, without the module. The empty rectangle does no harm because
        // this text does not shrink to fit.
        text->Draw(g, {}, 1.f);
    }
    ASSERT_EQ(g.sizes.size(), 4u);
    EXPECT_FLOAT_EQ(g.sizes[0], 34.f);
    // 34 × 0.5 = 17. The landscape window below gives 34 × 600 / 1440 = 14.17.
    EXPECT_FLOAT_EQ(g.sizes[1], 17.f);
    EXPECT_FLOAT_EQ(g.sizes[2], Text::kMinPixels);  // 12.6 px by the canvas: raised
    EXPECT_NEAR(g.sizes[3], 14.17f, 0.01f);          // a landscape window: the canvas rule keeps it readable
}

// A counter's number that outgrows its box is drawn smaller to fit, down to the readable minimum;
// one that fits keeps its size, and a wrapping text never shrinks.
TEST(Text, ShrinkToFitBringsALongLineWithinItsBox) {
    struct Sizes : RecordingGraphics {
        std::vector<float> sizes;
        // At the reference size the scale is 1, so font sizes and pixels are the same number in
        // this test.
        Vector2 screenSize() const override { return {1080.f, 1920.f}; }
        // Every character is 0.5 of the size wide.
        Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float) override {
            return {0.5f * style.size * static_cast<float>(utf8.size()), style.size};
        }
        void DrawText(const std::string&, RectF, const TextStyle& style) override { sizes.push_back(style.size); }
    };
    struct Case {
        const char* shown;
        bool wrap;
        float boxWidth, drawn;
    };
    // Width is 0.5 × 50 = 25 per character. Six characters take 150, so the size becomes 50 × 100
    // / 150 = 33.3. Thirteen take 325, and fitting them into 20 would need a size of about 3, so
    // the minimum wins and the line overflows.
    const Case cases[] = {
        {"9999", false, 100.f, 50.f},          // 100 wide: fits exactly
        {"100000", false, 100.f, 100.f / 3.f},  // 150 wide: to two thirds
        {"1000000000000", false, 20.f, Text::kMinPixels},
        {"100000", true, 100.f, 50.f},
    };
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new recorder for each case, so that exactly one size is expected.
        Sizes g;
        Text* text = ui::MakeText(canvas->transform(), "counter", c.shown, {}, {c.boxWidth, 80.f}, 50.f, false);
        text->wrap = c.wrap;
        text->shrinkToFit = true;
        text->Draw(g, {0.f, 0.f, c.boxWidth, 80.f}, 1.f);
        ASSERT_EQ(g.sizes.size(), 1u);
        EXPECT_NEAR(g.sizes[0], c.drawn, 0.01f);
    }
}

// Provides one large button and a count of its clicks. The members are built from top to bottom:
// the engine, the canvas, the counter, then the button whose handler adds to that counter.
class Buttons : public ::testing::Test {
protected:
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    int clicks = 0;
    // Centred at reference (540, 960), 400 × 200.
    Button* button = ui::MakeButton(canvas->transform(), "OnclickStart", "UI/ButtonStart", {0.f, 0.f}, {400.f, 200.f},
                                    [this] { ++clicks; }, "UIText/Start");
};

TEST_F(Buttons, ClickOnReleaseOverTheButtonAndNotWhenTheFingerSlidesOff) {
    EXPECT_EQ(Gestures::Pick({540.f, 960.f}), &button->gameObject());
    // The button spans 860 to 1060 in y, so 1200 is below it.
    EXPECT_EQ(Gestures::Pick({540.f, 1200.f}), nullptr);
    Gestures::QueuePointerDown({540.f, 960.f});
    // A queued event does nothing until a frame runs, so each press, move and release gets a step
    // of its own.
    harness.Step();
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(clicks, 0);
    Gestures::QueuePointerUp({545.f, 965.f});
    harness.Step();
    // The finger let go 5 units from where it went down. A small shift inside the button is still
    // a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());

    Gestures::QueuePointerDown({540.f, 960.f});
    harness.Step();
    Gestures::QueuePointerMove({540.f, 1400.f});
    harness.Step();
    // Sliding off ends the press at once, before the finger is lifted, and the later release then
    // has nothing to click.
    EXPECT_FALSE(button->pressed());
    Gestures::QueuePointerUp({540.f, 1400.f});
    harness.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TheTopmostElementTakesTheTouchAndBlockedOrDisabledButtonsDoNothing) {
    // A panel drawn later over the button takes the touch.
    Image* cover = ui::MakeImage(canvas->transform(), "cover", "UI/Panel", {0.f, 0.f}, {100.f, 100.f});
    EXPECT_EQ(Gestures::Pick({540.f, 960.f}), &cover->gameObject());
    // The cover spans 490 to 590 in x and the button 340 to 740, so 700 hits the button only.
    EXPECT_EQ(Gestures::Pick({700.f, 960.f}), &button->gameObject());
    // The cover is still drawn on top but lets touches through.
    cover->raycastTarget = false;
    EXPECT_EQ(Gestures::Pick({540.f, 960.f}), &button->gameObject());

    button->interactable = false;
    EXPECT_FALSE(button->ScriptClick());
    // The grey look is applied while frames run, not by setting the field.
    harness.Step(2);
    EXPECT_TRUE(button->GetComponent<Image>()->grey);
    button->interactable = true;
    // The button itself is interactable again, so it is the group on the canvas above it that
    // blocks the click now.
    canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(button->ScriptClick());
    EXPECT_EQ(clicks, 0);
}

TEST(UiModule, DrawsCanvasesBySortingOrderParentsBeforeChildrenAndClipsScrollViews) {
    Harness harness;
    // Created first but with the higher order, so drawing by creation order would put its logo at
    // the front of the list and fail.
    Canvas* top = ui::MakeCanvas("Top", 5);
    Canvas* bottom = ui::MakeCanvas("Bottom", 0);
    Image* panel = ui::MakeImage(bottom->transform(), "panel", "UI/Panel", {0, 0}, {600, 600});
    ui::MakeText(panel->transform(), "label", "Hello", {0, 0}, {500, 100}, 40.f, false);
    ui::MakeImage(top->transform(), "logo", "UI/Logo", {0, 0}, {600, 200});
    auto* scroll = ui::MakeRect(bottom->transform(), "list", {0, -600}, {600, 300})->AddComponent<ScrollRect>();
    ui::MakeImage(scroll->transform(), "row", "UI/Button", {0, 0}, {500, 100});
    RecordingGraphics g;
    harness.engine().Module<UiModule>().Draw(g);
    // The row is drawn between "clip" and "unclip", and the clip is lifted before the next canvas,
    // which would otherwise be cut to the list's area.
    EXPECT_EQ(g.drawn, (std::vector<std::string>{"UI/Panel", "text:Hello", "clip", "UI/Button", "unclip", "UI/Logo"}));
}

// The module keeps its canvases in a list as they come into and out of play; the drawing order
// still follows sortingOrder (read each frame), then creation.
TEST(UiModule, DrawsTheCanvasesInPlayAsTheyComeAndGo) {
    Harness harness;
    Canvas* first = ui::MakeCanvas("First", 0);
    ui::MakeImage(first->transform(), "a", "UI/A", {0, 0}, {100, 100});
    Canvas* second = ui::MakeCanvas("Second", 0);
    ui::MakeImage(second->transform(), "b", "UI/B", {0, 0}, {100, 100});
    Canvas* third = ui::MakeCanvas("Third", 0);
    ui::MakeImage(third->transform(), "c", "UI/C", {0, 0}, {100, 100});
    auto& module = harness.engine().Module<UiModule>();
    // Draws into a new recorder each time, so every list holds a single frame.
    auto drawn = [&] {
        RecordingGraphics g;
        module.Draw(g);
        return g.drawn;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(drawn(), (Names{"UI/A", "UI/B", "UI/C"}));

    // Two ways out of play, disabling the canvas and deactivating its object, must have the same
    // effect.
    first->SetEnabled(false);
    second->gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (Names{"UI/C"}));

    first->SetEnabled(true);
    second->gameObject().SetActive(true);
    // A plain field write that notifies nobody, made once the canvas is back in the list. First
    // moves behind the two canvases that stay at 0.
    first->sortingOrder = 2;
    EXPECT_EQ(drawn(), (Names{"UI/B", "UI/C", "UI/A"}));

    Destroy(&second->gameObject());
    Destroy(third);  // the canvas alone: its image is no longer drawn as part of an interface
    harness.Step();
    EXPECT_EQ(drawn(), (Names{"UI/A"}));
    // The destroyed canvases must also be gone from the module's own list, since it holds plain
    // pointers.
    EXPECT_EQ(module.Canvases(), (std::vector<Canvas*>{first}));
}

// A term's text is kept between frames; it must still follow every change that alters it.
TEST(Text, ShowsItsTermAnewWhenTheTermItsArgumentsOrTheLanguageChange) {
    Harness harness;
    // The language is shared by the whole process, so it is remembered here and restored at the
    // end.
    std::string before = Localization::CurrentLanguage();
    Localization::SetTermsForTest("Plain", {{"T/Coins", "{0} coins"}, {"T/Hi", "hello"}});
    Localization::SetTermsForTest("Loud", {{"T/Coins", "{0} COINS"}, {"T/Hi", "HELLO"}});
    Localization::SetLanguage("Plain");
    Canvas* canvas = ui::MakeCanvas("Canvas");
    Text* label = ui::MakeText(canvas->transform(), "label", "T/Coins", {0, 0}, {500, 100}, 40.f);
    label->args = {"3"};
    // The label is the only thing on the canvas, so its text is entry 0. at() throws if nothing
    // was drawn.
    auto shown = [&] {
        RecordingGraphics g;
        harness.engine().Module<UiModule>().Draw(g);
        return g.drawn.at(0);
    };
    EXPECT_EQ(shown(), "text:3 coins");
    // Nothing has changed since the last draw, so this one covers the kept text.
    EXPECT_EQ(shown(), "text:3 coins");
    // Written straight to the field, without a setter that could mark the text as outdated.
    label->args = {"4"};
    EXPECT_EQ(shown(), "text:4 coins");
    Localization::SetLanguage("Loud");
    EXPECT_EQ(shown(), "text:4 COINS");
    // The language keeps its name and only its terms are replaced, so comparing language names
    // would not be enough to notice.
    Localization::SetTermsForTest("Loud", {{"T/Coins", "{0} GOLD"}, {"T/Hi", "HELLO"}});
    EXPECT_EQ(shown(), "text:4 GOLD");
    label->SetTerm("T/Hi");
    EXPECT_EQ(shown(), "text:HELLO");
    label->SetText("plain words");
    EXPECT_EQ(shown(), "text:plain words");
    auto loaded = Localization::Languages();
    // Switches back only to a language that is still loaded, as the remembered one may not be in
    // the list.
    if (std::find(loaded.begin(), loaded.end(), before) != loaded.end()) Localization::SetLanguage(before);
}

TEST(ScrollRect, DraggingScrollsTheContentWithinItsRangeAndCancelsAPress) {
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    GameObject* view = ui::MakeRect(canvas->transform(), "view", {0, 0}, {600, 400});
    view->AddComponent<Image>()->sprite = "UI/Panel";
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("content", &view->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchor({0.5f, 1.f}, {0.f, 0.f}, {600.f, 1000.f});
    scroll->content = Ref<RectTransform>(contentRect);
    int clicks = 0;
    ui::MakeButton(content->transform(), "OnclickRow", "UI/Button", {0.f, -100.f}, {500.f, 150.f}, [&] { ++clicks; });
    // The content is 1000 high and the view 400, which leaves 600 to scroll.
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 600.f);

    // Press on the row (reference y = 960 - 200 + 100 = 860), drag up by 250, release.
    Gestures::QueuePointerDown({540.f, 860.f});
    harness.Step();
    // The finger moves up by 250 and the content follows one to one, so its anchored y becomes
    // 250. The same movement turns the press into a drag, so the release clicks nothing.
    Gestures::QueuePointerMove({540.f, 610.f});
    harness.Step();
    Gestures::QueuePointerUp({540.f, 610.f});
    harness.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 250.f);
    // Dragging far past the end stops at the end.
    Gestures::QueuePointerDown({540.f, 900.f});
    harness.Step();
    Gestures::QueuePointerMove({540.f, 0.f});
    harness.Step();
    Gestures::QueuePointerUp({540.f, 0.f});
    harness.Step();
    // The second drag asks for 250 + 900 = 1150, which is held at the range of 600. That is
    // position 1.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1.f);
}

TEST_F(Buttons, AnOwnedListenerIsSkippedOnceItsOwnerIsGone) {
    // Inside this test the name hides the platform's own Screen.
    struct Screen : Component {
        int calls = 0;
        void OnclickOk() { ++calls; }
    };
    auto* screen = GameObject::Create("screen")->AddComponent<Screen>();
    auto* killer = GameObject::Create("killer")->AddComponent<Screen>();
    int unowned = 0;
    // Removes the fixture's counting listener, so only those added below run, in the order they
    // were added.
    button->RemoveAllListeners();
    // The first listener destroys the second one's owner during the same click.
    button->AddListener(*killer, [target = Ref<Screen>(screen)] {
        if (target) Destroy(&target->gameObject());
    });
    button->AddListener(*screen, &Screen::OnclickOk);
    button->AddListener([&unowned] { ++unowned; });
    EXPECT_TRUE(button->Click());
    // Reading the destroyed component is possible only because no Step has run since the click.
    EXPECT_EQ(screen->calls, 0) << "its owner went in an earlier listener of the same click";
    harness.Step();  // the screen's memory is freed: a call now would touch freed memory
    EXPECT_TRUE(button->Click());
    // Both clicks reached the listener without an owner, so skipping a dead one does not stop
    // those after it. On the second click the first listener finds its Ref empty and destroys
    // nothing.
    EXPECT_EQ(unowned, 2);

    Button* made = ui::MakeButton(canvas->transform(), "OnclickOk", "UI/Button", {0.f, 400.f}, {200.f, 100.f},
                                  *killer, &Screen::OnclickOk);
    EXPECT_TRUE(made->Click());
    EXPECT_EQ(killer->calls, 1);
    Destroy(&killer->gameObject());
    // Click still reports true when its only listener is skipped: the result tells that the button
    // could be clicked, not that something ran.
    EXPECT_TRUE(made->Click());
    EXPECT_EQ(killer->calls, 1);
}

// A drifting cloud crosses the whole canvas, however wide the window, and comes back in from the
// other side once it is wholly out.
TEST(UiDrift, CrossesTheWholeCanvasAndComesBackFromTheOtherSide) {
    // At 600 pixels high both widths take the scale 600 / 1440, which gives canvases 1296 and 1920
    // units wide.
    for (int width : {540, 800}) {
        SCOPED_TRACE(width);
        Screen::Override({.width = width, .height = 600});
        Harness harness;
        Canvas* canvas = ui::MakeCanvas("Canvas");
        auto* cloud = ui::MakeRect(canvas->transform(), "Cloud", {}, {300.f, 200.f});
        auto* drift = cloud->AddComponent<UiDrift>();
        // At 60 frames a second this is 10 units a frame, so the 20-unit margins below stand for
        // two frames.
        drift->speed = 600.f;  // canvas units a second
        RectF room = Canvas::Rect();
        // Start far outside the canvas so that the first frame replaces both.
        float rightmost = -1e9f, leftmost = 1e9f;
        // 480 frames cover 4800 units. A full pass is the canvas plus the cloud, at most 1920 +
        // 300 = 2220, so there is time for at least two.
        for (int i = 0; i < 60 * 8; ++i) {
            harness.Step();
            RectF r = cloud->GetComponent<RectTransform>()->CanvasRect();
            // Takes the cloud's left edge here and its right edge for leftmost, because those are
            // the edges that tell when it is wholly out on either side.
            rightmost = std::max(rightmost, r.x);
            leftmost = std::min(leftmost, r.x + r.w);
        }
        EXPECT_GT(rightmost, room.x + room.w - 20.f);  // reached the right edge …
        EXPECT_LT(leftmost, room.x + 20.f);            // … and came in again from the left
        EXPECT_LE(rightmost, room.x + room.w + 20.f);  // never far out of sight
        Screen::ResetOverrides();
    }
}
