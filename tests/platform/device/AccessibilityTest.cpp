// The player's comfort choices as the engine's pieces honour them: reduced motion (no shakes,
// quicker interface tweens, still buttons) and larger text that still fits its box.
#include "platform/app/Harness.h"
#include "platform/device/Accessibility.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/NullGraphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

// The comfort settings are static and outlive a test, so the fixture puts them back after each
// one. The harness is a member because GoogleTest builds a new fixture object for every test.
class Comfort : public ::testing::Test {
protected:
    // Back to full motion and a text scale of 1, the values that the other tests start from.
    void TearDown() override {
        Accessibility::SetReducedMotion(false);
        Accessibility::SetTextScale(1.f);
    }
    Harness harness;
};

}  // namespace

TEST_F(Comfort, ReducedMotionRemovesCameraShakes) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    harness.Step();
    // Steps the engine, 60 steps to a second, and returns the largest shake offset met on the way.
    // Looking at the peak matters because a shake can pass through zero in a single frame. Some
    // calls below ignore the result and use it only to let time pass.
    auto biggestOffset = [&](float seconds) {
        float biggest = 0.f;
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            harness.Step();
            biggest = std::max(biggest, camera->shakeOffset.magnitude());
        }
        return biggest;
    };
    // The second argument is the length in seconds. The 0.3 s and 0.25 s runs below make 18 + 15 =
    // 33 steps, past the 30 of this shake, so the third run must read exactly zero.
    CameraShake::OnMainCamera(0.4f, 0.5f);
    EXPECT_GT(biggestOffset(0.3f), 0.05f) << "a bomb shakes the view";
    biggestOffset(0.25f);
    EXPECT_EQ(biggestOffset(0.3f), 0.f) << "and the shake is over after its half second";
    // The shake lives in shakeOffset alone, so code that reads the camera's position is not
    // disturbed by it.
    EXPECT_EQ(eye->transform().position(), Vector3{}) << "the camera itself never moved";

    Accessibility::SetReducedMotion(true);
    CameraShake::OnMainCamera(0.4f, 0.5f);
    EXPECT_EQ(biggestOffset(0.6f), 0.f) << "with reduced motion nothing shakes";

    // Turned on in the middle of a shake, it stops at once.
    Accessibility::SetReducedMotion(false);
    // Two seconds long and only 12 steps in when the setting changes, so the zero below cannot
    // come from the shake running out.
    CameraShake::OnMainCamera(0.4f, 2.f);
    biggestOffset(0.2f);
    Accessibility::SetReducedMotion(true);
    harness.Step();
    EXPECT_EQ(camera->shakeOffset, Vector2{});
}

TEST_F(Comfort, ReducedMotionHalvesInterfaceTweensAndStillsBreathingButtons) {
    // The same scene runs once per setting, so the expectations are written in terms of `reduced`.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Accessibility::SetReducedMotion(reduced);
        Canvas* canvas = ui::MakeCanvas("Canvas");
        auto* panel = ui::MakeRect(canvas->transform(), "panel", {0.f, 0.f}, {400.f, 400.f})->GetComponent<RectTransform>();
        auto* pulsing = ui::MakeRect(canvas->transform(), "pulse", {0.f, 0.f}, {100.f, 100.f})->AddComponent<UiPulse>();
        bool done = false;
        UiTween::AnchorX(panel, 500.f, 0.5f).OnComplete([&done] { done = true; });
        harness.StepSeconds(0.3f);
        // 0.3 s lies between the two lengths: the full 0.5 s slide is still moving, the halved one
        // is finished.
        EXPECT_EQ(done, reduced) << "a 0.5 s slide takes 0.25 s";
        harness.StepSeconds(0.3f);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 500.f) << "and ends where it would";
        float largest = 0.f;
        for (int i = 0; i < 100; ++i) {  // a whole breath
            harness.Step();
            largest = std::max(largest, pulsing->transform().localScale().x);
        }
        // A breathing button grows past 1.04 at its peak; with reduced motion it must stay at or
        // below that.
        EXPECT_EQ(largest > 1.04f, !reduced) << largest;
        // The step after Destroy gives the engine a frame before the next pass builds the same
        // scene again.
        Destroy(&canvas->gameObject());
        harness.Step();
    }
}

TEST_F(Comfort, LargerTextIsDrawnLargerWhereItStillFitsItsBox) {
    // Measures like a font whose glyphs are 0.6 of the size wide and lines 1.2 high, wrapping.
    struct Sized : NullGraphics {
        // Size of the latest text drawn. It keeps its value between cases, so each case must draw
        // to be judged.
        float drawn = 0.f;
        Vector2 screenSize() const override { return {1080.f, 1920.f}; }
        void DrawText(const std::string&, RectF, const TextStyle& style) override { drawn = style.size; }
        Vector2 MeasureText(const std::string& s, const TextStyle& style, float maxWidth) override {
            float width = static_cast<float>(s.size()) * style.size * 0.6f;
            // A maxWidth of 0 means no limit. With wrapping, 10 characters at size 40 are 240 wide
            // and need 3 lines in a width of 100.
            float lines = style.wrap && maxWidth > 0.f ? std::ceil(width / maxWidth) : 1.f;
            return {std::min(width, maxWidth > 0.f ? maxWidth : width), lines * style.size * 1.2f};
        }
    } g;
    struct Case {
        const char* name;
        Vector2 box;
        float scale;   // the player's choice
        float drawn;   // font size drawn (normal 40)
    };
    // At 1.3 the wanted size is 40 × 1.3 = 52, which makes the ten characters 312 wide and 62.4
    // high. That fits 800 × 200 but not 300 × 60, where 49 gives 294 × 58.8. In 250 × 50 the
    // designed 40 still fits with 240 × 48, and the text never goes below it here.
    const Case cases[] = {
        {"normal text", {800.f, 200.f}, 1.f, 40.f},
        {"room to spare: the full larger size", {800.f, 200.f}, 1.3f, 52.f},
        {"one line wide enough only for a step less", {300.f, 60.f}, 1.3f, 49.f},  // 10 chars × 49 × 0.6 = 294
        {"no room at all: as designed", {250.f, 50.f}, 1.3f, 40.f},
    };
    Canvas* canvas = ui::MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Accessibility::SetTextScale(c.scale);
        Text* text = ui::MakeText(canvas->transform(), "t", "Ten chars!", {}, c.box, 40.f, false);
        // Drawn straight into the measuring graphics, so no frame has to be stepped.
        text->Draw(g, {0.f, 0.f, c.box.x, c.box.y}, 1.f);
        EXPECT_NEAR(g.drawn, c.drawn, 0.5f);
    }
}
