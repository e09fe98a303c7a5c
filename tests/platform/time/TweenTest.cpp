/*
 * Runs tweens on live scene objects under a fixed-step harness and checks their values and
 * lifetimes frame by frame. A test sets up a Harness first, because the objects and tweens live in
 * its engine, then starts a tween, steps a known number of frames and reads back the object or a
 * captured value. Durations are therefore asserted as exact frame counts. The Tween a test keeps
 * is a handle: it tells whether the tween still runs, and it may outlive the tween, the target and
 * even the engine.
 */
#include "platform/time/Tween.h"

#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/time/TweenModule.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform;

// The harness steps 1/60 s, so one second is 60 frames.

namespace {

// Lets a tween be owned by a component instead of a whole object, so tests can tell the loss of
// one from the loss of the other.
struct Host : Component {};

// Compares without tolerance on purpose: a finished tween has to leave the target value itself,
// not an interpolated value that is off by a rounding error.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// Steps until the tween is no longer active; the number of frames it took (watchdog: 600).
int FramesUntilDone(Harness& harness, const Tween& tween) {
    int frames = 0;
    // The check comes before the step, so a tween that is already dead gives 0. One that never
    // ends gives 600, which fails the caller's comparison instead of hanging the run.
    while (tween.IsActive() && frames < 600) {
        harness.Step();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(Tweens, EachEaseHasItsShapeAtHalfTimeAndEndsExactlyOnTheTargetAfterItsDuration) {
    struct Case {
        Ease ease;
        // OutQuad gives 1 - 0.5² = 0.75 and OutSine gives sin 45° = √0.5. A value above 1 means
        // the tween is beyond its target at that moment.
        float atHalf;  // eased progress at half the duration
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::InQuad, 0.25f},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::OutBack, 1.0876975f},  // past the target half-way
    };
    // Uneven numbers, with axes that go both up and down, make rounding visible. For x, Linear is
    // at 1 + 2.7 × 0.5 = 2.35 half-way, while OutBack is at about 3.94, past 3.7.
    const Vector3 from{1.f, 2.f, 0.5f}, to{3.7f, -1.3f, 0.1f};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Harness harness;
        GameObject* object = GameObject::Create("mover");
        object->transform().SetLocalPosition(from);
        Tween tween = Tween::Move(object, to, 1.f).Ease(c.ease);
        harness.Step(30);
        Vector3 half = object->transform().position();
        EXPECT_NEAR(half.x, from.x + (to.x - from.x) * c.atHalf, 1e-4f);
        EXPECT_NEAR(half.y, from.y + (to.y - from.y) * c.atHalf, 1e-4f);
        // 30 + 29 = 59 frames must leave the tween running and the 60th must end it, which pins
        // the one-second duration to the frame.
        harness.Step(29);
        EXPECT_TRUE(tween.IsActive());
        harness.Step();
        EXPECT_FALSE(tween.IsActive());
        ExpectExactly(object->transform().position(), to);
    }
}

TEST(Tweens, OutBackOvershootsThenSettlesOnTheTargetAndWritesNothingAfterwards) {
    Harness harness;
    GameObject* star = GameObject::Create("star");
    star->transform().SetLocalScale(Vector3::zero());
    Tween tween = Tween::Scale(star, Vector3::one(), 0.5f).Ease(Ease::OutBack);
    float highest = 0.f;
    while (tween.IsActive()) {
        harness.Step();
        highest = std::max(highest, star->transform().localScale().x);
    }
    // The OutBack curve peaks near 1.1, so 1.05 leaves room for the peak falling between two
    // frames and still proves an overshoot.
    EXPECT_GT(highest, 1.05f);
    ExpectExactly(star->transform().localScale(), Vector3::one());
    // A value the tween would not produce: if the finished tween still wrote, the scale would go
    // back to one during the next ten frames.
    star->transform().SetLocalScale({2.f, 2.f, 2.f});
    harness.Step(10);
    ExpectExactly(star->transform().localScale(), {2.f, 2.f, 2.f});
}

TEST(Tweens, TransformTweensCoverLocalPositionAndRotation) {
    Harness harness;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10.f, 0.f});
    parent->transform().SetLocalRotation(30.f);
    GameObject* child = GameObject::Create("child", &parent->transform());
    Tween::MoveLocal(child, {0.f, 2.f}, 0.5f);
    Tween::RotateZ(child, 360.f + 30.f, 0.5f).Ease(Ease::Linear);  // one whole turn in the world
    harness.Step(15);
    // Half of the 360° turn on top of the parent's 30° is 210°. Since 390° and 30° point the same
    // way, a tween that took the shortest path would not move at all.
    EXPECT_NEAR(child->transform().rotation(), 30.f + 180.f, 1e-3f);
    harness.Step(15);
    // The target is in the parent's space, so neither the parent's offset nor its rotation may
    // show in it.
    ExpectExactly(child->transform().localPosition(), {0.f, 2.f});
    EXPECT_FLOAT_EQ(child->transform().rotation(), 390.f);
}

TEST(Tweens, AConstantSpeedMoveLastsDistanceOverSpeed) {
    Harness harness;
    GameObject* bullet = GameObject::Create("bullet");
    Tween tween = Tween::MoveSpeed(bullet, {3.f, 4.f}, 10.f).Ease(Ease::Linear);  // 5 units at 10/s
    harness.Step(15);
    EXPECT_NEAR(bullet->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(bullet->transform().position().y, 2.f, 1e-4f);
    // The distance is √(3² + 4²) = 5 units, so 5 / 10 = 0.5 s or 30 frames. The 15 frames already
    // stepped count towards that.
    EXPECT_EQ(15 + FramesUntilDone(harness, tween), 30);
    ExpectExactly(bullet->transform().position(), {3.f, 4.f});
}

TEST(Tweens, ADelayedTweenStartsFromWhereItsTargetIsWhenTheDelayEnds) {
    Harness harness;
    GameObject* icon = GameObject::Create("icon");
    Tween tween = Tween::MoveSpeed(icon, {10.f, 0.f}, 20.f).Ease(Ease::Linear).Delay(0.25f);
    harness.Step(10);
    ExpectExactly(icon->transform().position(), Vector3::zero());
    icon->transform().SetLocalPosition({5.f, 0.f});  // now 5 units away: 0.25 s of flight
    // 15 frames of delay plus 5 / 20 = 0.25 s of flight. Had the distance been taken at creation,
    // the flight would be 10 / 20 = 0.5 s and the total 45 frames.
    EXPECT_EQ(10 + FramesUntilDone(harness, tween), 15 + 15);
    ExpectExactly(icon->transform().position(), {10.f, 0.f});
}

TEST(Tweens, LoopsRestartOrGoBackAndForthAndCompleteOnceAfterTheLastCycle) {
    struct Case {
        int cycles;
        LoopType type;
        // A cycle is 30 frames, so frame 40 is a third into the second one. Restart is at 1/3
        // there, while Yoyo is on its way back at 1 - 1/3 = 2/3.
        float atFrame40;  // 1⅓ cycles in
        // An even number of Yoyo cycles ends at the start value, an odd number at the target.
        float final;
    };
    const Case cases[] = {
        {3, LoopType::Restart, 1.f / 3.f, 1.f},
        {2, LoopType::Yoyo, 2.f / 3.f, 0.f},  // there and back
        {3, LoopType::Yoyo, 2.f / 3.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles * 10 + static_cast<int>(c.type));
        Harness harness;
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        float value = -1.f;
        int completions = 0;
        Tween tween = Tween::Float(host, 0.f, 1.f, 0.5f, [&](float v) { value = v; })
                          .Ease(Ease::Linear)
                          .Loops(c.cycles, c.type)
                          .OnComplete([&] { ++completions; });
        harness.Step(40);
        EXPECT_NEAR(value, c.atFrame40, 1e-4f);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(40 + FramesUntilDone(harness, tween), 30 * c.cycles);
        EXPECT_EQ(value, c.final);
        // Another second gives a repeated completion the chance to show.
        harness.Step(60);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Tweens, AnEndlessLoopRunsUntilKilledAndKillingWithCompleteJumpsToTheEnd) {
    Harness harness;
    GameObject* hand = GameObject::Create("hand");
    int completions = 0;
    Tween tween = Tween::Scale(hand, {0.7f, 0.7f, 0.7f}, 0.5f)
                      .Ease(Ease::Linear)
                      .Loops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completions; });
    // The starting values sit at the opposite ends of the expected range, so that samples have to
    // push them apart.
    float lowest = 1.f, highest = 0.f;
    for (int i = 0; i < 600; ++i) {
        harness.Step();
        lowest = std::min(lowest, hand->transform().localScale().x);
        highest = std::max(highest, hand->transform().localScale().x);
    }
    EXPECT_TRUE(tween.IsActive());
    // The scale changes by 0.3 / 30 = 0.01 a frame, so the tolerance allows for a turning point
    // missed by a frame or two.
    EXPECT_NEAR(lowest, 0.7f, 0.02f);
    EXPECT_NEAR(highest, 1.f, 0.02f);
    EXPECT_EQ(completions, 0);
    // 600 frames are 20 whole cycles, an even number, which brings the scale back to about 1. The
    // jump to 0.7 therefore comes from this call, and it takes effect without another step.
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    ExpectExactly(hand->transform().localScale(), {0.7f, 0.7f, 0.7f});
    EXPECT_EQ(completions, 1);
    tween.Kill(true);  // a dead tween's handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST(Tweens, KillStopsWhereItIsAndKillAllTakesTheObjectsTweensOnly) {
    Harness harness;
    GameObject* board = GameObject::Create("board");
    auto* widget = board->AddComponent<Host>();
    GameObject* other = GameObject::Create("other");
    bool completed = false;
    float alpha = 1.f;
    Tween move = Tween::Move(board, {10.f, 0.f}, 1.f).OnComplete([&] { completed = true; });
    Tween fade = Tween::Float(widget, 1.f, 0.f, 1.f, [&](float a) { alpha = a; });
    Tween spin = Tween::RotateZ(other, 90.f, 1.f);
    harness.Step(30);
    // Without an argument Kill leaves the value as it is and skips OnComplete.
    move.Kill();
    Vector3 stoppedAt = board->transform().position();
    // The move was killed above, so it is not counted again.
    EXPECT_EQ(Tween::KillAll(board), 1);  // the fade, owned by one of its components
    float alphaAtKill = alpha;
    harness.Step(60);
    ExpectExactly(board->transform().position(), stoppedAt);
    EXPECT_EQ(alpha, alphaAtKill);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade.IsActive());
    // The other object's spin has had 30 + 60 frames, more than the 60 it needs, so it has
    // finished undisturbed.
    EXPECT_EQ(other->transform().rotation(), 90.f);
    EXPECT_FALSE(spin.IsActive());
}

TEST(Tweens, ATweenDiesWithItsTargetAndItsHandleStaysSafe) {
    // Destroying the object takes both tweens with it. Destroying only the component takes the one
    // it owns, and the object's move goes on to its end.
    enum class Gone { Object, OwnerComponent };
    for (Gone gone : {Gone::Object, Gone::OwnerComponent}) {
        SCOPED_TRACE(static_cast<int>(gone));
        Harness harness;
        GameObject* object = GameObject::Create("enemy");
        auto* bar = object->AddComponent<Host>();
        int writes = 0, completions = 0;
        Tween move = Tween::Move(object, {5.f, 0.f}, 1.f).OnComplete([&] { ++completions; });
        Tween bob = Tween::Vec2(bar, {0.f, 0.f}, {0.f, 1.f}, 1.f, [&](Vector2) { ++writes; })
                        .OnComplete([&] { ++completions; });
        harness.Step(30);
        if (gone == Gone::Object) Destroy(object);
        else Destroy(bar);
        int writesBefore = writes;
        // The handle must report the loss right after Destroy, before a frame has run.
        EXPECT_FALSE(bob.IsActive());
        EXPECT_EQ(move.IsActive(), gone == Gone::OwnerComponent);
        harness.Step(60);
        EXPECT_EQ(writes, writesBefore);
        EXPECT_EQ(completions, gone == Gone::OwnerComponent ? 1 : 0);
        // Every call on a dead tween's handle is a no-op.
        bob.Ease(Ease::OutBack).Delay(1.f).Loops(3).OnComplete([&] { ++completions; }).Kill(true);
        // Gives a revived tween time to write or complete. The count must stay at what the
        // surviving move alone produced.
        harness.Step(60);
        EXPECT_EQ(completions, gone == Gone::OwnerComponent ? 1 : 0);
    }
}

TEST(Tweens, TimeScaleZeroHaltsThemUnlessTheyRunUnscaled) {
    Harness harness;
    GameObject* world = GameObject::Create("world");
    GameObject* menu = GameObject::Create("menu");
    Tween scaled = Tween::Move(world, {1.f, 0.f}, 0.5f);
    Tween unscaled = Tween::Move(menu, {1.f, 0.f}, 0.5f).SetUnscaled();
    harness.Step(10);
    Vector3 halted = world->transform().position();
    Time::timeScale = 0.f;
    harness.Step(60);
    ExpectExactly(world->transform().position(), halted);
    EXPECT_TRUE(scaled.IsActive());
    // It needs 30 frames of real time and has had 10 + 60, though scaled time stood still for the
    // last 60.
    EXPECT_FALSE(unscaled.IsActive());
    ExpectExactly(menu->transform().position(), {1.f, 0.f});
    Time::timeScale = 1.f;
    // The halted tween keeps the 10 frames it had run, so 30 - 10 = 20 remain.
    EXPECT_EQ(FramesUntilDone(harness, scaled), 20);
}

TEST(Tweens, ATweenCreatedFromACallbackRunsItsWholeCourse) {
    Harness harness;
    GameObject* toast = GameObject::Create("toast");
    std::vector<Tween> crowd;
    int backHome = 0;
    Tween out = Tween::MoveLocal(toast, {4.f, 0.f}, 0.25f).OnComplete([&] {
        // Enough new tweens to make the store grow while this callback runs.
        for (int i = 0; i < 100; ++i) crowd.push_back(Tween::Scale(GameObject::Create("dot"), {2.f, 2.f}, 0.1f));
        // Started inside the callback, from (4, 0) where the first move has just ended. It must
        // get its full 30 frames: x is 2 after 15, and it completes on the 30th, not the 29th.
        Tween::MoveLocal(toast, {0.f, 0.f}, 0.5f).Ease(Ease::Linear).OnComplete([&] { ++backHome; });
    });
    EXPECT_EQ(FramesUntilDone(harness, out), 15);
    ExpectExactly(toast->transform().localPosition(), {4.f, 0.f});
    harness.Step(15);
    EXPECT_NEAR(toast->transform().localPosition().x, 2.f, 1e-4f);  // half-way back, from the end of the first
    harness.Step(14);
    EXPECT_EQ(backHome, 0);
    harness.Step();
    EXPECT_EQ(backHome, 1);
    ExpectExactly(toast->transform().localPosition(), Vector3::zero());
    for (const Tween& t : crowd) EXPECT_FALSE(t.IsActive());
    // Finished tweens must also leave the module's count, not merely look inactive through their
    // handles.
    EXPECT_EQ(harness.engine().Module<TweenModule>().activeCount(), 0u);
}

namespace {
// Starts a half-second move in its first Update.
struct Launcher : Component {
    Tween tween;
    // Doubles as the flag for having launched: 0 means not yet. That works only while frameCount
    // is above 0 in the first Update, which the test asserts.
    uint64_t frame = 0;
    void Update() override {
        if (frame) return;
        frame = Time::frameCount;
        tween = Tween::Move(&gameObject(), {1.f, 0.f}, 0.5f);
    }
};
}  // namespace

TEST(Tweens, ATweenMadeDuringAFrameLastsItsDurationFromThatMoment) {
    Harness harness;
    auto* launcher = GameObject::Create("launcher")->AddComponent<Launcher>();
    harness.Step();
    ASSERT_NE(launcher->frame, 0u);
    // The frame that creates the tween must not advance it. If it did, the count below would be 29
    // instead of 30.
    ExpectExactly(launcher->gameObject().transform().position(), Vector3::zero());
    EXPECT_EQ(FramesUntilDone(harness, launcher->tween), 30);
}

TEST(Tweens, NonsenseInputIsRefusedOrEndsAtOnceWithAWarning) {
    Harness harness;
    Log::StartCapture();
    GameObject* gone = GameObject::Create("gone");
    // The pointer is passed on below, so no Step may come in between: stepping frees what was
    // destroyed.
    Destroy(gone);
    EXPECT_FALSE(Tween::Move(nullptr, {1.f, 0.f}, 1.f).IsActive());
    EXPECT_FALSE(Tween::Scale(gone, {1.f, 0.f}, 1.f).IsActive());
    EXPECT_FALSE(Tween::Float(Ref<Object>(), 0.f, 1.f, 1.f, [](float) {}).IsActive());
    EXPECT_TRUE(Log::CapturedContains("Tween::Scale on an object that is gone"));

    GameObject* stuck = GameObject::Create("stuck");
    bool arrived = false;
    // Distance over speed is 3 / 0 here, which gives no usable duration. The move still has to
    // arrive and call OnComplete within one step.
    Tween::MoveSpeed(stuck, {3.f, 0.f}, 0.f).OnComplete([&] { arrived = true; });
    float value = 0.f;
    // Comparisons with NaN are false, so a plain check for elapsed time reaching the duration
    // would never end this tween.
    Tween::Float(stuck, 0.f, 1.f, std::nanf(""), [&](float v) { value = v; });
    harness.Step();
    EXPECT_TRUE(arrived);
    ExpectExactly(stuck->transform().position(), {3.f, 0.f});
    EXPECT_EQ(value, 1.f);
    EXPECT_TRUE(Log::CapturedContains("Tween::MoveSpeed got a speed of 0"));
    EXPECT_TRUE(Log::CapturedContains("Tween::Float got a duration of nan"));
    Log::StopCapture();
}

TEST(Tweens, AHandleFromAnEarlierEngineNamesNoTweenOfTheNextOne) {
    Tween old;
    {
        Harness first;
        old = Tween::Move(GameObject::Create("a"), {1.f, 0.f}, 1.f);
    }
    Harness second;
    GameObject* b = GameObject::Create("b");
    // Like the old tween, this is the first one its engine makes. A handle that held only a
    // position in the engine's store would now match it, and the Kill below would stop the wrong
    // tween.
    Tween fresh = Tween::Move(b, {1.f, 0.f}, 1.f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}
