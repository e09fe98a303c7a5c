/*
 * Checks the mapping between world units and window pixels, the choice of main camera, and a
 * follower that moves the camera object toward the first live target in its slots. Each test makes
 * a Harness before any object, and the follow tests move the leader, then step the harness, then
 * read the camera's position. Conversions take the window size as an argument, while the follower
 * works from the headless screen.
 */
#include "platform/app/Harness.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFollow.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Positions passed as Vector3 lose their z on the way in, so depth is not compared here.
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
}  // namespace

TEST(Camera, WorldAndScreenPointsConvertBothWaysInPortraitAndWideWindows) {
    Harness harness;
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->transform().SetLocalPosition({2.f, -3.f, -10.f});
    struct Case {
        Vector2 screen;
        Vector3 world;
        Vector2 expected;
    };
    // 540 × 960: 960 / 23 pixels per unit; a 1920 × 960 window has the same scale but shows
    // four times as wide a strip of the world.
    const float ppu = 960.f / 23.f;
    const Case cases[] = {
        {{540, 960}, {2.f, -3.f}, {270.f, 480.f}},                     // the camera's centre
        {{540, 960}, {2.f, 8.5f}, {270.f, 0.f}},                       // 11.5 up: the top edge
        {{540, 960}, {3.f, -4.f}, {270.f + ppu, 480.f + ppu}},         // y up in the world, down on screen
        {{1920, 960}, {2.f, -3.f}, {960.f, 480.f}},
        {{1920, 960}, {2.f + 23.f, -3.f}, {960.f + 960.f, 480.f}},     // the right edge, 23 units out
        {{1080, 1920}, {2.f - 6.75f, -3.f + 11.5f}, {-23.478f, 0.f}},  // just left of the reference view
    };
    for (const auto& c : cases) {
        std::string what = std::to_string(c.screen.x) + "×" + std::to_string(c.screen.y);
        ExpectNear(camera->WorldToScreenPoint(c.world, c.screen), c.expected, what);
        // The inverse must lead back even for points outside the window: the last case lands at x
        // -23.478 and is not clamped to 0.
        ExpectNear(camera->ScreenToWorldPoint(c.expected, c.screen), c.world, what + " back");
    }
    EXPECT_NEAR(camera->HalfExtents({540, 960}).x, 11.5f * 540.f / 960.f, 1e-4f);
    EXPECT_NEAR(camera->HalfExtents({1920, 960}).x, 23.f, 1e-4f);
    EXPECT_TRUE(camera->IsVisible({2.f + 6.f, -3.f}, {0.5f, 0.5f}, {540, 960}));
    // Half the tall view is 11.5 × 540 / 960 = 6.47 units wide. A box centred 7 out that reaches
    // 0.5 back starts at 6.5, just outside; the wide window shows 23 units each way and includes
    // it.
    EXPECT_FALSE(camera->IsVisible({2.f + 7.f, -3.f}, {0.5f, 0.5f}, {540, 960}));
    EXPECT_TRUE(camera->IsVisible({2.f + 7.f, -3.f}, {0.5f, 0.5f}, {1920, 960}));
}

TEST(Camera, MainPrefersTheCameraTaggedMainCamera) {
    Harness harness;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    auto* tagged = GameObject::Create("Main Camera");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // An inactive camera does not count even when tagged, so the choice falls back to the untagged
    // one.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}

TEST(CameraFollow, FollowsTheFirstLiveTargetAndKeepsTheViewInsideTheBounds) {
    Harness harness;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    auto* follow = eye->AddComponent<CameraFollow>();
    follow->smoothTime = 0.f;
    follow->useBounds = true;
    follow->bounds = {-13.f, -13.f, 26.f, 26.f};  // a 26 × 26 map around the origin
    GameObject* leader = GameObject::Create("Leader");
    GameObject* backup = GameObject::Create("Backup");
    backup->transform().SetLocalPosition({1.f, 1.f, 0.f});
    follow->SetTarget(0, leader);
    follow->SetTarget(1, backup);

    // The headless screen is 1080 × 1920: the view is 12.94 × 23 units.
    const float halfW = 11.5f * 1080.f / 1920.f;
    struct Case {
        Vector2 leader;
        Vector2 camera;
    };
    // The bounds limit the view's edges, not just its centre: with the leader at x 12 the centre
    // stops at 13 - 6.47 = 6.53. Vertically there is only 13 - 11.5 = 1.5 of play, so y 1 is
    // followed but y -12 ends at -1.5.
    const Case cases[] = {
        {{0.f, 0.f}, {0.f, 0.f}},
        {{3.f, 1.f}, {3.f, 1.f}},
        {{12.f, 0.f}, {13.f - halfW, 0.f}},       // held off the right wall
        {{-12.f, -12.f}, {-13.f + halfW, -1.5f}}, // and off the bottom-left corner
    };
    for (const auto& c : cases) {
        leader->transform().SetLocalPosition(c.leader);
        harness.Step();
        ExpectNear(eye->transform().position(), c.camera, "leader at " + std::to_string(c.leader.x));
    }
    Destroy(leader);
    harness.Step();
    ExpectNear(eye->transform().position(), {1.f, 1.f}, "the backup target");
    EXPECT_EQ(eye->transform().position().z, 0.f);
}

TEST(CameraFollow, SmoothingClosesTheGapAtTheSameRateWhateverTheFrameRate) {
    auto settleAfterOneSecond = [](float dt) {
        Harness harness({.deltaTime = dt});
        GameObject* eye = GameObject::Create("Main Camera");
        eye->AddComponent<Camera>();
        auto* follow = eye->AddComponent<CameraFollow>();
        follow->smoothTime = 0.5f;
        GameObject* leader = GameObject::Create("Leader");
        follow->SetTarget(0, leader);
        harness.Step();
        leader->transform().SetLocalPosition({10.f, 0.f, 0.f});
        harness.StepSeconds(1.f);
        return eye->transform().position().x;
    };
    float at30 = settleAfterOneSecond(1.f / 30.f), at120 = settleAfterOneSecond(1.f / 120.f);
    // One second is two smoothing times, leaving e^-2 of the gap: 10 × (1 - 0.135) = 8.65. Moving
    // by dt / smoothTime of the gap each frame would give 8.74 at 30 frames a second and 8.67 at
    // 120, which the 0.05 tolerance catches.
    EXPECT_NEAR(at30, 10.f * (1.f - std::exp(-2.f)), 0.05f);
    EXPECT_NEAR(at30, at120, 0.05f);
}
