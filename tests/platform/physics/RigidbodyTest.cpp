/*
 * Checks how forces, velocities and transform writes move a Rigidbody2D, by stepping a fresh
 * Harness and reading body and transform back. Each test makes its harness before its objects,
 * changes something between steps and looks at the result after a later step, so expected
 * positions are velocity times frames of kStep. Time scale and log capture are reached through
 * statics, and the tests that alter them put them back.
 */
#include "platform/physics/PhysicsTestScene.h"

#include "platform/app/Harness.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace physics_test;

namespace {
constexpr float kStep = 1.f / 60.f;  // the harness's frame
}  // namespace

TEST(Rigidbody2D, AddForceChangesTheVelocityOnceByForceTimesTheForceStepOverMass) {
    struct Case {
        const char* name;
        float mass;
        float drag;
        Vector2 force;
        Vector2 velocity;  // after the first frame
    };
    // A push counts for 0.02 s, not for a frame: 50 * 0.02 / 1 = 1, where 1/60 s would give 0.83.
    // The last row would reach 10000 * 0.02 = 200, but 2 units a step allow only 2 * 60 = 120.
    const Case cases[] = {
        {"unit mass", 1.f, 0.f, {50.f, 0.f}, {1.f, 0.f}},
        {"twice the mass, half the change", 2.f, 0.f, {50.f, 0.f}, {0.5f, 0.f}},
        {"any direction", 1.f, 0.f, {0.f, -100.f}, {0.f, -2.f}},
        {"drag slows it in the same step", 1.f, 3.f, {50.f, 0.f}, {1.f / (1.f + 3.f * kStep), 0.f}},
        {"a mass of 0 counts as 1", 0.f, 0.f, {50.f, 0.f}, {1.f, 0.f}},
        // Box2D's limit of 2 units per step holds: the speed is cut to it.
        {"too fast: capped at 2 units a step", 1.f, 0.f, {10000.f, 0.f}, {2.f / kStep, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        Log::ResetOnce();
        Log::StartCapture();
        GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
        auto* body = hero->GetComponent<Rigidbody2D>();
        body->mass = c.mass;
        body->linearDrag = c.drag;
        body->AddForce(c.force);
        harness.Step();
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(hero->transform().position().x, c.velocity.x * kStep, 1e-4f) << "it moved in that frame";
        EXPECT_EQ(Log::CapturedContains("needs a mass above 0"), c.mass <= 0.f);
        // Capture ends before the drag row leaves the loop body early, so no row hands an open
        // capture to the next.
        Log::StopCapture();
        // With drag the speed falls again in each frame, so the coasting check holds only for rows
        // without it.
        if (c.drag > 0.f) continue;
        harness.Step(60);  // no further push: it coasts on at the same speed
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4f);
        // 61 frames: the pushed one plus the sixty since, so a speed of 1 ends at 61/60, about
        // 1.017.
        EXPECT_NEAR(hero->transform().position().x, c.velocity.x * 61.f * kStep, 1e-3f);
        EXPECT_NEAR(hero->transform().position().y, c.velocity.y * 61.f * kStep, 1e-3f);
    }
}

TEST(Rigidbody2D, ForcesAddUpAndWaitWhileTimeIsHalted) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {1.f, 1.f}, .rigidbody = true});
    auto* body = hero->GetComponent<Rigidbody2D>();
    harness.Step();
    Time::timeScale = 0.f;
    body->AddForce({25.f, 0.f});
    // The halted steps must keep both pushes: together {50, 50}, which over 0.02 s gives {1, 1}
    // once time runs again.
    body->AddForce({25.f, 50.f});
    harness.Step(5);
    EXPECT_EQ(body->velocity(), Vector2{});
    EXPECT_EQ(hero->transform().position(), (Vector3{1.f, 1.f, 0.f}));
    Time::timeScale = 1.f;
    harness.Step();
    EXPECT_NEAR(body->velocity().x, 1.f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 1.f, 1e-4f);
    harness.Step();
    EXPECT_NEAR(body->velocity().x, 1.f, 1e-4f) << "a force pushes once";
}

TEST(Rigidbody2D, TransformsPlaceTheBodyAndItMovesOnFromThere) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    hero->transform().SetLocalPosition({hero->transform().localPosition().x, hero->transform().localPosition().y, -2.f});
    auto* body = hero->GetComponent<Rigidbody2D>();
    body->SetVelocity({3.f, 0.f});
    harness.StepSeconds(1.f);
    EXPECT_NEAR(hero->transform().position().x, 3.f, 1e-3f);
    EXPECT_FLOAT_EQ(hero->transform().position().z, -2.f) << "depth is the transform's own";

    Teleport(hero, {-10.f, 4.f});
    harness.Step();
    EXPECT_NEAR(hero->transform().position().x, -10.f + 3.f * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(hero->transform().position().y, 4.f);

    body->SetEnabled(false);  // out of the world: the transform stays put, the velocity is kept
    harness.Step(10);
    EXPECT_NEAR(hero->transform().position().x, -10.f + 3.f * kStep, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 3.f, 1e-4f);
    body->SetEnabled(true);
    harness.Step();
    // Two moving frames since the teleport, -10 + 6/60 = -9.9; the ten disabled ones add nothing.
    EXPECT_NEAR(hero->transform().position().x, -10.f + 6.f * kStep, 1e-4f);
}

TEST(Rigidbody2D, ABodyThatIsNotPushedStaysExactlyWhereItsTransformPutsIt) {
    Harness harness;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({0.3f, 0.7f, 0.f});
    // A turned and scaled parent makes the way from local to world and back inexact in floats, so
    // the exact comparison below would show any rounding written back into the transform.
    parent->transform().SetLocalRotation(33.f);
    parent->transform().SetLocalScale({1.7f, 1.7f, 1.f});
    GameObject* hero = MakeCircle("hero", 0.5f, {.rigidbody = true, .parent = &parent->transform()});
    hero->transform().SetLocalPosition({0.1f, 0.2f, 0.f});
    harness.StepSeconds(2.f);
    EXPECT_EQ(hero->transform().localPosition(), (Vector3{0.1f, 0.2f, 0.f})) << "no drift from reading the body back";
}
