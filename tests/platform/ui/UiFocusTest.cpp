/*
 * Checks moving the focus between buttons without a pointer: by direction, in reading order, and
 * by confirming. The tests lay out buttons at known places, set or move the focus through UiFocus,
 * whose focus is shared and not tied to a button, and compare the names of the buttons reached.
 * Coverage by other elements and scrolling are included, as both decide which buttons can take
 * focus.
 */
#include "platform/app/Harness.h"
#include "platform/render/NullGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/input/Gestures.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiModule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace platform;

namespace {

// Five buttons: a row of three small ones above a row of a small one and the screen's big one.
//   A  B  C
//   D   E
class Focus : public ::testing::Test {
protected:
    // The order of the members matters: the canvas needs the engine, and the buttons need the
    // canvas.
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    std::map<std::string, int> clicks;
    // Positions are offsets from the canvas centre with y up, so A at y = 300 is in the upper row.
    // The click handler keeps the name pointer itself, so pass string literals.
    Button* Make(const char* name, Vector2 at, Vector2 size) {
        return ui::MakeButton(canvas->transform(), name, "UI/Button", at, size, [this, name] { ++clicks[name]; });
    }
    Button* a = Make("A", {-300.f, 300.f}, {200.f, 120.f});
    Button* b = Make("B", {0.f, 300.f}, {200.f, 120.f});
    Button* c = Make("C", {300.f, 300.f}, {200.f, 120.f});
    Button* d = Make("D", {-300.f, -300.f}, {200.f, 120.f});
    Button* e = Make("E", {100.f, -300.f}, {500.f, 200.f});
    static std::string Name(Button* button) { return button ? button->gameObject().name : "(none)"; }
};

}  // namespace

TEST_F(Focus, ArrowsMoveToTheNearestButtonAheadAndTabFollowsTheReadingOrder) {
    std::string order;
    for (Button* button : UiFocus::ReadingOrder()) order += Name(button);
    EXPECT_EQ(order, "ABCDE");

    // E measures 500 × 200 = 100000 square units, the others 200 × 120 = 24000.
    EXPECT_EQ(Name(UiFocus::Move({1.f, 0.f})), "E") << "with no focus, the main (largest) button first";
    struct Step {
        Button* from;
        Vector2 direction;  // reference pixels: y down
        const char* to;
    };
    // From C at x = 300, E spans -150 to 350 and so lies straight below, while D's centre is 600
    // to the side. Upwards from E at x = 100, B is 100 off to the side and C is 200.
    const Step steps[] = {
        {a, {1.f, 0.f}, "B"},  {b, {1.f, 0.f}, "C"},  {c, {1.f, 0.f}, "C"},  // nothing further right: stays
        {c, {0.f, 1.f}, "E"},  // the nearer one straight ahead beats the one far to the side
        {a, {0.f, 1.f}, "D"},  {e, {-1.f, 0.f}, "D"}, {e, {0.f, -1.f}, "B"}, {d, {0.f, -1.f}, "A"},
        {a, {-1.f, 0.f}, "A"}, {a, {0.f, -1.f}, "A"},
    };
    for (const Step& s : steps) {
        // Sets the start anew for each row, so that a wrong move does not upset the rows after it.
        UiFocus::Focus(s.from);
        EXPECT_EQ(Name(UiFocus::Move(s.direction)), s.to) << "from " << Name(s.from);
    }
    UiFocus::Focus(c);
    EXPECT_EQ(Name(UiFocus::Next()), "D");
    UiFocus::Focus(e);
    EXPECT_EQ(Name(UiFocus::Next()), "A") << "wraps round";
    EXPECT_EQ(Name(UiFocus::Next(-1)), "E");
}

TEST_F(Focus, OnlyButtonsAFingerCouldPressTakeFocus) {
    auto order = [] {
        std::string names;
        for (Button* button : UiFocus::ReadingOrder()) names += Name(button);
        return names;
    };
    // A panel over B, a greyed C, an inactive D.
    ui::MakeImage(canvas->transform(), "panel", "UI/Panel", {0.f, 300.f}, {260.f, 200.f});
    c->interactable = false;
    d->gameObject().SetActive(false);
    // The panel is 260 × 200 and hides B's 200 × 120 completely. B, C and D each drop out for a
    // different reason.
    EXPECT_EQ(order(), "AE");
    // A full-screen "tap outside to close" button over them all, and a dialog button over that.
    Make("Backdrop", {0.f, 0.f}, {1080.f, 1920.f});
    Make("Ok", {0.f, 700.f}, {200.f, 120.f});
    EXPECT_EQ(order(), "Ok") << "the backdrop is no stop, and what it covers is out of reach";
}

TEST_F(Focus, ConfirmClicksOnlyAButtonThePlayerHasSeenFocused) {
    EXPECT_FALSE(UiFocus::Activate()) << "the first press only shows the ring";
    EXPECT_EQ(Name(UiFocus::Focused()), "E");
    EXPECT_TRUE(UiFocus::Activate());
    EXPECT_EQ(clicks["E"], 1);
    // Its button covered by a panel opened since: the focus is gone, the ring too.
    ui::MakeImage(canvas->transform(), "panel", "UI/Panel", {100.f, -300.f}, {600.f, 300.f});
    EXPECT_EQ(UiFocus::Focused(), nullptr);
    // Counts filled rectangles, which here come from the focus ring alone: without a focus the
    // same interface fills none.
    struct Rects : NullGraphics {
        int fills = 0;
        void FillRect(RectF, Color) override { ++fills; }
    } g;
    harness.engine().Module<UiModule>().Draw(g);
    EXPECT_EQ(g.fills, 0);
    UiFocus::Focus(a);
    harness.engine().Module<UiModule>().Draw(g);
    // Three bands of four sides each make 12. The counter was still 0 from the draw before.
    EXPECT_EQ(g.fills, 12) << "a bright band between two dark lines, four sides each";
}

TEST(FocusInAScrollView, RowsOutOfSightCannotBeTouchedButTakeFocusAndScrollIntoView) {
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    // A 400 × 300 view at the screen's centre over a list of six 100-high rows: three in sight.
    GameObject* view = ui::MakeRect(canvas->transform(), "view", {0.f, 0.f}, {400.f, 300.f});
    view->AddComponent<Image>()->color = Color{0.f, 0.f, 0.f, 0.f};
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("content", &view->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchor({0.5f, 1.f}, {}, {400.f, 600.f});
    scroll->content = contentRect;
    std::vector<Button*> rows;
    for (int i = 0; i < 6; ++i) {
        Button* b = ui::MakeButton(content->transform(), "Row" + std::to_string(i), "UI/Button", {}, {380.f, 90.f}, [] {});
        // Row i starts 5 + 100 × i below the top of the content and is 90 high, so row 5 takes up
        // 505 to 595 while the view shows 0 to 300.
        b->GetComponent<RectTransform>()->SetAnchor({0.5f, 1.f}, {0.f, -5.f - 100.f * i}, {380.f, 90.f});
        rows.push_back(b);
    }
    harness.Step();
    Vector2 hidden = rows[5]->GetComponent<RectTransform>()->ReferenceRect().center();
    EXPECT_EQ(Gestures::Pick(hidden), nullptr) << "a touch below the view presses no hidden row";
    EXPECT_EQ(UiFocus::Candidates().size(), 6u) << "every row can take focus";
    UiFocus::Focus(rows[5]);
    RectF v = view->GetComponent<RectTransform>()->ReferenceRect();
    RectF r = rows[5]->GetComponent<RectTransform>()->ReferenceRect();
    // The view spans 810 to 1110 in reference units. Row 5 ends at 595 in the content, so a scroll
    // of at least 295 is needed to bring it in whole.
    EXPECT_GE(r.y, v.y - 0.5f);
    EXPECT_LE(r.y + r.h, v.y + v.h + 0.5f) << "focusing it scrolled it into sight";
    EXPECT_EQ(Gestures::Pick(r.center()), &rows[5]->gameObject());
    UiFocus::Focus(rows[0]);
    RectF first = rows[0]->GetComponent<RectTransform>()->ReferenceRect();
    // Row 0 begins 5 below the content's top, so the least scroll that shows it leaves an offset
    // of 5 and puts its top on the view's top. Scrolling right back to 0 would miss by 5.
    EXPECT_NEAR(first.y, v.y, 0.5f) << "and back up for the first, as little as that takes";
}
