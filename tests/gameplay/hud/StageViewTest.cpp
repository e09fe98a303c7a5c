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
constexpr float kWallSeen = 0.5f;
constexpr float kHeroAbove = 0.8f;  // how far a hero's picture reaches above and below its place  // at least this much of a wall must show next to the field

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

// At every shape (and a 1440 × 1920 tablet): the HUD's pieces sit inside its bar and the safe area
// without covering one another, the skill button and the arrow pad do not meet, and the edge
// marker pointing at an enemy far off in any direction stays inside the screen below the bar.
TEST_F(StageViewTest, TheHudsPiecesFitTheirBarAndTheEdgeMarkerStaysOnScreenAtEveryShape) {
    std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.push_back({"1440x1920", {.width = 1440, .height = 1920}});
    const char* const pieces[] = {"textTotalHeroBox", "textCoinBox", "textEnemiesDeathBox", "OnclickPause", "KillBar",
                                  "buffGamePlay0",    "buffGamePlay1", "buffGamePlay2",     "buffGamePlay3", "textNameMap"};
    auto inside = [](const RectF& inner, const RectF& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
               inner.y + inner.h <= outer.y + outer.h + 0.5f;
    };
    auto overlap = [](const RectF& a, const RectF& b) {
        return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        ShapeScope scope(shape.facts);
        GameManager::idBuffGamePlay = {1, 1, 1, 1};
        Open({.tail = {1, 2}});
        Step(12);
        platform::Vector2 screen{float(shape.facts.width), float(shape.facts.height)};
        platform::PixelRect s = Screen::safeArea();
        RectF safe{s.x, screen.y - (s.y + s.height), s.width, s.height};  // y down
        RectF bar = ScreenRectOf("HudBar", screen);
        std::vector<RectF> rects;
        for (const char* piece : pieces) {
            RectF r = ScreenRectOf(piece, screen);
            EXPECT_TRUE(inside(r, bar)) << piece << " inside the bar";
            EXPECT_TRUE(inside(r, safe)) << piece << " inside the safe area";
            for (size_t i = 0; i < rects.size(); ++i) EXPECT_FALSE(overlap(r, rects[i])) << piece << " meets " << pieces[i];
            rects.push_back(r);
        }
        EXPECT_FALSE(overlap(ScreenRectOf("OnclickSkill", screen), ScreenRectOf("ArrowPad", screen)));

        RectF area = ScreenRectOf("EdgeArea", screen);
        EXPECT_GE(area.y, bar.y + bar.h - 0.5f) << "below the bar";
        EXPECT_TRUE(inside(area, safe));
        platform::Vector2 leader = at(0);
        for (platform::Vector2 far : {platform::Vector2{40.f, 40.f}, platform::Vector2{-40.f, -40.f},
                                      platform::Vector2{40.f, -3.f}, platform::Vector2{-2.f, 40.f}}) {
            SCOPED_TRACE(testing::Message() << "enemy towards " << far.x << ", " << far.y);
            platform::GameObject* enemy = platform::GameObject::Create("FarEnemy");
            enemy->transform().SetLocalPosition({leader.x + far.x, leader.y + far.y, 0.f});
            GameManager::AllEnemies.insert(GameManager::AllEnemies.begin(), enemy);
            hud()->timeCheckEnemies = 1.f;
            Step(2);
            ASSERT_TRUE(hud()->iconEnemyHide->gameObject().activeInHierarchy());
            EXPECT_TRUE(inside(ScreenRectOf("iconEnemyHide", screen), area));
            GameManager::AllEnemies.erase(GameManager::AllEnemies.begin());
            platform::Destroy(enemy);
        }
    }
}

// A stage opens with its chain laid out above the leader: a full chain of ten shows whole, every
// hero on the screen under the HUD, at every shape (where the view is too low for it, the camera
// looks higher while the chain stands, the leader still in sight), and once the chain moves the
// camera is back on its leader. The Ready board, shown meanwhile, covers no hero at any shape and
// stays on the screen below the HUD. A short chain starts where it always did. (A 16:9 landscape
// window's view under the HUD is lower than a chain of ten: there the leader and as many of its
// heroes as fit show.)
TEST_F(StageViewTest, AFullChainStartsWholeUnderTheHudAndTheCameraThenFollowsItsLeader) {
    std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.push_back({"1280x720", {.width = 1280, .height = 720}});
    shapes.push_back({"1440x1920 tablet", {.width = 1440, .height = 1920}});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const bool wide = shape.facts.width * 9 >= shape.facts.height * 16;
        ShapeScope scope(shape.facts);
        Open({.tail = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .keepReady = true});
        Step(12);
        ASSERT_EQ(count(), 10);
        platform::Vector2 screen{float(shape.facts.width), float(shape.facts.height)};
        const float hudBottom = ScreenRectOf("HudBar", screen).y + ScreenRectOf("HudBar", screen).h;
        platform::Camera* camera = platform::Camera::main();
        const RectF board = ScreenRectOf("readyPanel", screen);
        EXPECT_GE(board.y, hudBottom - 0.5f) << "the Ready board under the HUD";
        EXPECT_TRUE(board.x >= -0.5f && board.x + board.w <= screen.x + 0.5f && board.y + board.h <= screen.y + 0.5f)
            << "the Ready board on the screen";
        for (int i = 0; i < count(); ++i) {
            SCOPED_TRACE(testing::Message() << "hero " << i);
            platform::Vector2 top = camera->WorldToScreenPoint({at(i).x - kHeroAbove, at(i).y + kHeroAbove, 0.f}, screen);
            platform::Vector2 feet = camera->WorldToScreenPoint({at(i).x + kHeroAbove, at(i).y - kHeroAbove, 0.f}, screen);
            if (!wide) {
                EXPECT_GE(top.y, hudBottom - 0.5f) << "under the HUD";
                EXPECT_LE(feet.y, screen.y + 0.5f) << "above the screen's bottom";
            }
            const bool apart = board.x + board.w <= top.x + 0.5f || board.x >= feet.x - 0.5f ||
                               board.y + board.h <= top.y + 0.5f || board.y >= feet.y - 0.5f;
            EXPECT_TRUE(apart) << "the Ready board covers the hero";
        }
        if (wide) {
            platform::Vector2 feet = camera->WorldToScreenPoint({at(0).x, at(0).y - kHeroAbove, 0.f}, screen);
            EXPECT_LE(feet.y, screen.y + 0.5f) << "the leader in sight";
        }
        platform::Pause::Release(platform::PauseReason::Ready);
        Step(60);
        auto* follow = camera->GetComponent<platform::CameraFollow>();
        EXPECT_EQ(follow->offset.y, 0.f) << "the camera looks at the leader again";
    }
    Open({.tail = {1, 2}});
    EXPECT_EQ(at(0), (platform::Vector2{0.f, 0.f})) << "a short chain's leader starts at the centre";
}
