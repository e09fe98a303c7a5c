/*
 * Checks where and how sprites and skeletons are drawn without looking at pixels: draws go to a
 * RecordingGraphics, and the tests read path, rectangle, flip and other settings back from its
 * calls list. Objects and camera are set up under a Harness, Draw is called directly with no frame
 * stepped, and the rectangles are compared with ones worked out from the pixels per world unit.
 * The list grows with each draw, so it is cleared before the next one is checked. The size test
 * draws nothing and asks the shared art cache instead.
 */
#include "RecordingGraphics.h"

#include "platform/app/Harness.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Camera.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// A hundredth of a pixel allows for float rounding in the conversion from units to pixels.
void ExpectRect(RectF r, RectF expected, const std::string& what) {
    EXPECT_NEAR(r.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(r.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(r.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(r.h, expected.h, 0.01f) << what;
}
}  // namespace

TEST(SpriteRenderer, IsDrawnCentredOnItsTransformAtItsWorldSize) {
    Harness harness;
    RecordingGraphics g;
    g.SetScreenSize({540, 960});  // 960 / 23 pixels per world unit
    const float ppu = 960.f / 23.f;
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* object = GameObject::Create("Sprite");
    object->transform().SetLocalPosition({1.f, 2.f, 0.f});
    object->transform().SetLocalRotation(30.f);
    auto* sprite = object->AddComponent<SpriteRenderer>("Test/Anything");
    sprite->size = {2.f, 1.f};
    sprite->color = {1.f, 0.5f, 0.5f, 0.25f};

    struct Case {
        Vector3 scale;
        bool flipX;
        RectF dest;
        bool flipped;
        float rotation;
    };
    // World y points up and screen y down, so the sprite at (1, 2) is centred at (270 + ppu, 480 -
    // 2 ppu), about (311.7, 396.5). Half of its 2 × 1 units less gives the corner (270, 375.7) and
    // a size of 83.5 × 41.7. The rectangle is unturned and its size stays positive; mirroring
    // shows in flipX and rotation instead. A y mirror equals an x mirror plus half a turn, hence
    // 30 + 180 = 210.
    const Case cases[] = {
        {{1, 1, 1}, false, {270 + ppu - ppu, 480 - 2 * ppu - 0.5f * ppu, 2 * ppu, ppu}, false, 30.f},
        {{2, 3, 1}, false, {270 + ppu - 2 * ppu, 480 - 2 * ppu - 1.5f * ppu, 4 * ppu, 3 * ppu}, false, 30.f},
        {{-1, 1, 1}, false, {270, 480 - 2.5f * ppu, 2 * ppu, ppu}, true, 30.f},   // a negative x scale mirrors
        {{-1, 1, 1}, true, {270, 480 - 2.5f * ppu, 2 * ppu, ppu}, false, 30.f},   // … and undoes flipX
        {{1, -1, 1}, false, {270, 480 - 2.5f * ppu, 2 * ppu, ppu}, true, 210.f},  // a y mirror is a turned x mirror
    };
    for (const auto& c : cases) {
        object->transform().SetLocalScale(c.scale);
        sprite->flipX = c.flipX;
        g.calls.clear();
        sprite->Draw(g, *camera);
        ASSERT_EQ(g.calls.size(), 1u);
        const auto& call = g.calls[0];
        EXPECT_EQ(call.path, "Test/Anything");
        std::string what = "scale " + std::to_string(c.scale.x) + "," + std::to_string(c.scale.y);
        ExpectRect(call.draw.dest, c.dest, what);
        EXPECT_EQ(call.draw.flipX, c.flipped) << what;
        EXPECT_FLOAT_EQ(call.draw.rotation, c.rotation) << what;
        EXPECT_EQ(call.draw.tint, sprite->color);
    }

    // Off screen: not drawn at all.
    object->transform().SetLocalPosition({40.f, 0.f, 0.f});
    // The view is 540 / ppu, about 12.9 units, wide and ends near x = 6.5, while this sprite's
    // left edge is at 39.
    g.calls.clear();
    sprite->Draw(g, *camera);
    EXPECT_TRUE(g.calls.empty());
}

TEST(SpriteRenderer, TakesItsSizeFromTheArtAtAHundredSvgUnitsPerWorldUnit) {
    Harness harness;
    // No size is set on this sprite, so WorldSize has to come from the art.
    auto* sprite = GameObject::Create("Shadow")->AddComponent<SpriteRenderer>("Common/Shadow");
    ASSERT_TRUE(ArtCache::Shared().Exists("Common/Shadow")) << "the Common/Shadow art is missing";
    Vector2 art = ArtCache::Shared().ArtSize("Common/Shadow");
    EXPECT_EQ(sprite->WorldSize(), art / 100.f);
}

TEST(SkeletonAnimation, DrawsShadowFeetAndBodyInTheSameRectangleAtRest) {
    Harness harness;
    RecordingGraphics g;
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* hero = GameObject::Create("Hero");
    auto* skeleton = hero->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData("SkeletonHero/0");
    skeleton->SetSkin("set 1");
    ASSERT_TRUE(ArtCache::Shared().HasLayer("SkeletonHero/0/front", "body")) << "the hero art has lost its layers";
    skeleton->Draw(g, *camera);
    ASSERT_EQ(g.calls.size(), 4u);
    EXPECT_EQ(g.calls[0].path, SkeletonAnimation::kShadowArt);
    const std::string layers[] = {"foot-left", "foot-right", "body"};
    // The headless screen: 1920 / 23 pixels per unit; the picture is 1.6 units square.
    const float side = 1.6f * 1920.f / 23.f;
    // No animation has started, so the three layers share one rectangle: side is about 133.6
    // pixels, which puts the corner at about (473.2, 893.2). Call 0 is the shadow, hence i + 1.
    for (int i = 0; i < 3; ++i) {
        const auto& call = g.calls[i + 1];
        EXPECT_EQ(call.path, "SkeletonHero/0/front");
        EXPECT_EQ(call.draw.layer, layers[i]);
        EXPECT_EQ(call.draw.skin, "set 1");
        ExpectRect(call.draw.dest, {540 - side / 2, 960 - side / 2, side, side}, layers[i]);
    }
    // The shadow sits on the sole line.
    EXPECT_NEAR(g.calls[0].draw.dest.center().y, 960 - side / 2 + side * SkeletonAnimation::kSoleLine, 0.01f);

    // Walking moves the layers apart; mirroring flips every one of them.
    skeleton->SetAnimation(0, "move_B", true);
    skeleton->flipX = true;
    // At a quarter of the cycle the left foot is lifted and the right one is down; screen y grows
    // downwards, so the lifted foot has the smaller y.
    skeleton->Advance(SkeletonAnimation::kStepCycle * 0.25f);
    g.calls.clear();
    skeleton->Draw(g, *camera);
    ASSERT_EQ(g.calls.size(), 4u);
    EXPECT_EQ(g.calls[1].path, "SkeletonHero/0/side");
    EXPECT_LT(g.calls[1].draw.dest.y, g.calls[2].draw.dest.y);  // the left foot is up
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(g.calls[i].draw.flipX);
}
