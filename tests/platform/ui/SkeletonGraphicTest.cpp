/*
 * Checks a skeleton character shown as a widget: where it is drawn, with which skin and fade, and
 * how its animation runs. Portrait builds the scene, a test starts an animation and steps the
 * harness, then it reads either the recorded draw calls or the completion callback.
 */
#include "platform/ui/SkeletonGraphic.h"

#include "platform/render/RecordingGraphics.h"

#include "platform/app/Harness.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A hero portrait 300 × 400 canvas units at the canvas's centre, under a half-faded group.
struct Portrait {
    // Stays the first member: members are initialised in order, and the canvas and widget below
    // need the running engine.
    Harness harness;
    Canvas* canvas = ui::MakeCanvas("Canvas");
    GameObject* object = ui::MakeRect(canvas->transform(), "hero", {0.f, 0.f}, {300.f, 400.f});
    SkeletonGraphic* hero = object->AddComponent<SkeletonGraphic>();
    Portrait() {
        canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
        hero->SetSkeletonData("SkeletonHero/3");
        hero->SetSkin("set 2");
    }
};

}  // namespace

TEST(SkeletonGraphic, DrawsTheCharacterInsideItsRectangleOnlyInTheInterface) {
    Portrait p;
    p.hero->SetAnimation(0, "idle", true);
    p.harness.Step(30);
    RecordingGraphics g;
    g.SetScreenSize({540.f, 960.f});  // half the reference: the portrait is 150 × 200 pixels
    // On a 540 × 960 screen the centred portrait starts at (540 - 150) / 2 = 195 and (960 - 200) /
    // 2 = 380.
    const RectF rect{195.f, 380.f, 150.f, 200.f};
    Engine::Current().Module<UiModule>().Draw(g);
    std::vector<std::string> layers;
    for (const auto& call : g.calls) {
        if (call.path != "SkeletonHero/3/front") continue;
        layers.push_back(call.draw.layer);
        EXPECT_EQ(call.draw.skin, "set 2");
        EXPECT_FLOAT_EQ(call.draw.tint.a, 0.5f);
        Vector2 c = call.draw.dest.center();
        EXPECT_TRUE(rect.Contains(c)) << call.draw.layer << " at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"foot-left", "foot-right", "body"}));
    // The widget must not also be collected with the world's sprites, or it would be drawn twice.
    EXPECT_TRUE(Engine::Current().Module<RenderModule>().CollectWorld().empty());
}

TEST(SkeletonGraphic, ItsAnimationCompletesAndDisablingTheWidgetPausesIt) {
    Portrait p;
    std::vector<std::string> heard;
    p.hero->OnComplete([&heard](const std::string& name) { heard.push_back(name); });
    p.hero->SetAnimation(0, "move_B", false);
    p.harness.Step(18);  // 0.3 s of the 0.6 s walk
    p.hero->SetEnabled(false);
    p.harness.Step(60);
    EXPECT_TRUE(heard.empty());
    p.hero->SetEnabled(true);
    p.harness.Step(18);
    // 18 + 18 frames make up the 0.6 s. Had the 60 disabled frames counted, the animation would
    // have ended long before.
    EXPECT_EQ(heard, (std::vector<std::string>{"move_B"}));
    EXPECT_EQ(p.hero->AnimationName(), "move_B");
}
