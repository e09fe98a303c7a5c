#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/StageView.h"

#include "../StageScene.h"

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/NullGraphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace stage_test;
using platform::Canvas;
using platform::RectF;
using platform::Screen;
using platform::ScreenFacts;

namespace {

// The screen as the window reports it (layout) and as the graphics draws it (the camera).
struct ShapeScope {
    platform::NullGraphics graphics;
    explicit ShapeScope(const ScreenFacts& facts) {
        Screen::Override(facts);
        graphics.SetScreenSize({float(facts.width), float(facts.height)});
        platform::Graphics::SetCurrent(&graphics);
    }
    ~ShapeScope() {
        platform::Graphics::SetCurrent(nullptr);
        Screen::ResetOverrides();
    }
};

struct Shape {
    std::string what;
    ScreenFacts facts;
};

// A 1080 × 2340 phone with a notch of 110 px and a home bar of 60 px.
const ScreenFacts kNotched{.width = 1080, .height = 2340, .safeArea = platform::PixelRect{0.f, 60.f, 1080.f, 2170.f},
                           .deviceType = platform::DeviceType::Phone};

const Shape kShapes[] = {
    {"540x960", {.width = 540, .height = 960}},     {"540x1170", {.width = 540, .height = 1170}},
    {"400x900", {.width = 400, .height = 900}},     {"800x600", {.width = 800, .height = 600}},
    {"1080x1920", {.width = 1080, .height = 1920}}, {"1080x2340 notched", kNotched},
    {"1920x1080", {.width = 1920, .height = 1080}},
};

constexpr float kField = GamePlayScene::kFieldHalf;
constexpr float kWallSeen = 0.5f;  // at least this much of a wall must show next to the field

}  // namespace

class StageViewTest : public StageScene {
protected:
    RectF ScreenRectOf(const char* name, platform::Vector2 screen) {
        auto* object = harness->engine().FindObject(name, false);
        EXPECT_NE(object, nullptr) << name;
        return object ? Canvas::ToScreen(object->GetComponent<platform::RectTransform>()->CanvasRect(), screen) : RectF{};
    }
    // Points the camera at a far place and lets it settle at its limit there.
    void LookAt(platform::Vector2 where) {
        auto* follow = platform::Camera::main()->GetComponent<platform::CameraFollow>();
        target = platform::GameObject::Create("Target");
        target->transform().SetLocalPosition({where.x, where.y, 0.f});
        follow->SetTarget(0, target);
        Step(120);
    }
    platform::GameObject* target = nullptr;
};

// At every shape, with the camera at each corner of its limits: every wall shows next to the field
// (below the HUD at the top, at the screen's edges elsewhere), the arrow pad covers no wall and
// stays inside the safe area, the HUD sits at the top of the safe area, and the view never leaves
// the drawn map (plus its strip beyond the top), so no clear colour shows.
TEST_F(StageViewTest, EveryWallShowsBelowTheHudAndBesideThePadAtEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        ShapeScope scope(shape.facts);
        Open({.tail = {1, 2}});
        platform::Vector2 screen{float(shape.facts.width), float(shape.facts.height)};
        platform::PixelRect safe = Screen::safeArea();
        float safeTop = screen.y - (safe.y + safe.height), safeBottom = screen.y - safe.y;  // pixels, y down
        RectF bar = ScreenRectOf("HudBar", screen);
        EXPECT_NEAR(bar.y, safeTop, 0.5f) << "the HUD's top is the safe area's top";
        float hudBottom = bar.y + bar.h;
        RectF pad = ScreenRectOf("ArrowPad", screen);
        float margin = StageView::kPadMargin * Canvas::ScaleFactor(screen);
        EXPECT_LE(pad.x + pad.w, safe.x + safe.width - margin + 0.5f);
        EXPECT_LE(pad.y + pad.h, safeBottom - margin + 0.5f);

        for (platform::Vector2 corner : {platform::Vector2{50.f, 50.f}, platform::Vector2{-50.f, -50.f},
                                         platform::Vector2{50.f, -50.f}, platform::Vector2{-50.f, 50.f}}) {
            SCOPED_TRACE(testing::Message() << "looking towards " << corner.x << ", " << corner.y);
            LookAt(corner);
            platform::Camera* camera = platform::Camera::main();
            auto world = [&](float x, float y) { return camera->ScreenToWorldPoint({x, y}, screen); };
            auto onScreen = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, 0.f}, screen); };
            float left = world(0.f, 0.f).x, right = world(screen.x, 0.f).x;
            float top = world(0.f, 0.f).y, bottom = world(0.f, screen.y).y;
            // The view stays on drawn art: the map (±13) and its strip beyond the top (up to 17).
            EXPECT_GE(left, -GamePlayScene::kMapHalf - 0.01f);
            EXPECT_LE(right, GamePlayScene::kMapHalf + 0.01f);
            EXPECT_GE(bottom, -GamePlayScene::kMapHalf - 0.01f);
            EXPECT_LE(top, GamePlayScene::kMapHalf + 4.f + 0.01f);
            if (corner.y > 0.f) EXPECT_GE(world(0.f, hudBottom).y, kField + kWallSeen) << "top wall under the HUD";
            else EXPECT_LE(bottom, -kField - kWallSeen) << "bottom wall off the screen";
            if (corner.x > 0.f) EXPECT_GE(right, kField + kWallSeen) << "right wall off the screen";
            else EXPECT_LE(left, -kField - kWallSeen) << "left wall off the screen";
            // The pad lies over the field, never over the right or the bottom wall.
            EXPECT_LE(world(pad.x + pad.w, 0.f).x, kField + 0.01f);
            EXPECT_GE(world(0.f, pad.y + pad.h).y, -kField - 0.01f);
            // And the wall's edge really is on the screen.
            EXPECT_GT(onScreen(0.f, -kField).y, 0.f);
            platform::Destroy(target);
        }
    }
}

// The stage refits only when the screen changes: a window turned from portrait to landscape while
// the stage runs gets the landscape camera and pad, as a stage opened at that shape would.
TEST_F(StageViewTest, AScreenThatChangesWhileTheStageRunsIsFittedAgain) {
    auto fitted = [&](const ScreenFacts& facts) {
        platform::Vector2 screen{float(facts.width), float(facts.height)};
        return std::pair{platform::Camera::main()->orthographicSize, ScreenRectOf("ArrowPad", screen)};
    };
    ShapeScope portrait(kShapes[0].facts);
    Open({.tail = {1, 2}});
    Step(30);
    auto [portraitSize, portraitPad] = fitted(kShapes[0].facts);

    ShapeScope landscape(kShapes[3].facts);
    Step(30);
    auto [landscapeSize, landscapePad] = fitted(kShapes[3].facts);
    EXPECT_FLOAT_EQ(landscapeSize, StageView::OrthographicSize({800.f, 600.f}));
    EXPECT_LT(landscapeSize, portraitSize);
    float margin = StageView::kPadMargin * Canvas::ScaleFactor({800.f, 600.f});
    EXPECT_LE(landscapePad.x + landscapePad.w, 800.f - margin + 0.5f);
    EXPECT_LE(landscapePad.y + landscapePad.h, 600.f - margin + 0.5f);
}
