/*
 * Checks when a skeleton's animations end, who is told, and which view and pose they show, by
 * stepping simulated frames at 60 a second instead of waiting for real time. Each test declares a
 * Harness before it creates objects, builds its skeleton through Character and starts plays with
 * SetAnimation. End notices land in a vector the test owns, as frame number and name, so the
 * checks can cover both how many came and when. The pose checks call Advance directly and step no
 * frames.
 */
#include "platform/app/Harness.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {
struct Heard {
    uint64_t frame;
    std::string name;
};

// The listener holds heard by reference, so the vector has to stay alive while frames are stepped.
// It is registered here, before a test adds listeners of its own, and is therefore told first.
SkeletonAnimation* Character(std::vector<Heard>& heard) {
    auto* skeleton = GameObject::Create("Hero")->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData("SkeletonHero/3");
    skeleton->OnComplete([&heard](const std::string& name) { heard.push_back({Time::frameCount, name}); });
    return skeleton;
}
}  // namespace

TEST(SkeletonAnimation, AnEffectCompletesOnceAfterItsLengthAndHoldsItsName) {
    Harness harness;  // 60 frames a second
    std::vector<Heard> heard;
    auto* skeleton = Character(heard);
    skeleton->effectLength = 0.5f;
    harness.Step();  // frame 1: the component's first update
    skeleton->SetAnimation(0, "attack", false);
    harness.Step(29);  // frames 2 … 30 advance 29/60 s
    EXPECT_TRUE(heard.empty());
    harness.Step();  // frame 31: 30/60 s = 0.5 s
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].frame, 31u);
    EXPECT_EQ(heard[0].name, "attack");
    // Two more seconds are four times the effect's length, so a play that looped or repeated its
    // notice would be heard again.
    harness.Step(120);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(skeleton->AnimationName(), "attack");
}

TEST(SkeletonAnimation, LoopsNotifyAtEveryLoopEnd) {
    struct Case {
        std::string animation;
        float effectLength;
        float seconds;
        size_t ends;
    };
    // Walking and idle loops end by their own cycles although effectLength is 0. Only whole cycles
    // count: 1 s of a 0.25 s effect gives 4 ends. The 1e-3 keeps a quotient that comes out just
    // under a whole number from being cut to one end too few.
    const Case cases[] = {
        {"attack", 0.25f, 1.f, 4},
        {"move_B", 0.f, 3.f, static_cast<size_t>(3.f / SkeletonAnimation::kStepCycle + 1e-3f)},
        {"idle", 0.f, 4.5f, 2},
        {"attack", 0.f, 1.f, 0},  // no length: nothing to finish
    };
    for (const auto& c : cases) {
        Harness harness;
        std::vector<Heard> heard;
        auto* skeleton = Character(heard);
        skeleton->effectLength = c.effectLength;
        skeleton->SetAnimation(0, c.animation, true);
        harness.StepSeconds(c.seconds);
        EXPECT_EQ(heard.size(), c.ends) << c.animation << " for " << c.seconds << " s";
        for (const auto& h : heard) EXPECT_EQ(h.name, c.animation);
    }
}

TEST(SkeletonAnimation, AListenerThatStartsAnotherAnimationStopsTheOldOnesNotices) {
    Harness harness;
    std::vector<Heard> heard;
    auto* skeleton = Character(heard);
    skeleton->effectLength = 0.1f;
    int later = 0;
    // The first listener (in Character) records; this one plays "idle" after the effect; a third
    // listener must then not hear the finished effect any more.
    skeleton->OnComplete([skeleton](const std::string& name) {
        if (name == "attack") skeleton->SetAnimation(0, "idle", true);
    });
    skeleton->OnComplete([&later](const std::string&) { ++later; });
    skeleton->SetAnimation(0, "attack", false);
    // The effect ends after 0.1 s and "idle" runs for the rest, too short a time to reach an end
    // of its own, so heard holds the attack alone.
    harness.StepSeconds(0.2f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(skeleton->AnimationName(), "idle");
    EXPECT_EQ(skeleton->view(), SkeletonAnimation::View::Front);
}

TEST(SkeletonAnimation, DestroyingTheObjectFromAListenerIsSafe) {
    Harness harness;
    std::vector<Heard> heard;
    auto* skeleton = Character(heard);
    skeleton->effectLength = 0.1f;
    int after = 0;
    skeleton->OnComplete([skeleton](const std::string&) { Destroy(&skeleton->gameObject()); });
    skeleton->OnComplete([&after](const std::string&) { ++after; });
    skeleton->SetAnimation(0, "death", true);
    // At 0.1 s a turn the loop would end about ten times in this second; a single entry shows that
    // the play stopped with its object. The skeleton pointer must not be used after this step, so
    // the checks read local variables only.
    harness.StepSeconds(1.f);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(after, 0);
}

TEST(SkeletonAnimation, WalkingAnimationsChooseTheirViewsAndMoveTheFeetInTurn) {
    Harness harness;
    std::vector<Heard> heard;
    auto* skeleton = Character(heard);
    // "idle" follows "move_C", so its Front has to be chosen by "idle" itself and cannot be left
    // over from the view before.
    const std::pair<const char*, SkeletonAnimation::View> views[] = {
        {"move_A", SkeletonAnimation::View::Front}, {"move_B", SkeletonAnimation::View::Side},
        {"move_C", SkeletonAnimation::View::Back},  {"idle", SkeletonAnimation::View::Front},
    };
    for (auto [name, view] : views) {
        skeleton->SetAnimation(0, name, true);
        EXPECT_EQ(skeleton->view(), view) << name;
    }
    skeleton->SetAnimation(0, "move_B", true);
    EXPECT_EQ(skeleton->ViewArt(), "SkeletonHero/3/side");
    skeleton->SetAnimation(0, "attack", false);  // effects keep the view
    EXPECT_EQ(skeleton->view(), SkeletonAnimation::View::Side);

    skeleton->SetAnimation(0, "move_A", true);
    // Advance moves the play by hand: the first pose is taken at 0.25 of the cycle and the second
    // at 0.25 + 0.5 = 0.75, one in each half, where one foot is up and the other is flat on the
    // ground.
    skeleton->Advance(SkeletonAnimation::kStepCycle * 0.25f);
    auto first = skeleton->CurrentPose();
    skeleton->Advance(SkeletonAnimation::kStepCycle * 0.5f);
    auto second = skeleton->CurrentPose();
    EXPECT_GT(first.leftLift, 0.f);
    EXPECT_EQ(first.rightLift, 0.f);
    EXPECT_GT(second.rightLift, 0.f);
    EXPECT_EQ(second.leftLift, 0.f);
    EXPECT_GT(first.bodyLift, 0.f);
}

TEST(SkeletonAnimation, APlaysLengthFollowsItsKindAndAnEffectsLengthIsReadWhileItPlays) {
    struct Case {
        const char* animation;
        float lengthBefore, lengthAfter;  // effectLength when the play starts, and just after
        float seconds;                    // until its first end
    };
    // The walk and idle rows keep their fixed cycles whatever effectLength says. An attack started
    // at 0.5 s and then set to 0.25 s ends at 0.25 s, and one raised from 0.25 s to 1 s runs the
    // full second.
    const Case cases[] = {
        {"move_C", 0.5f, 0.5f, SkeletonAnimation::kStepCycle},
        {"idle", 0.5f, 0.1f, SkeletonAnimation::kBreathCycle},
        {"attack", 0.5f, 0.25f, 0.25f},
        {"attack", 0.25f, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(c.lengthAfter));
        Harness harness;
        std::vector<Heard> heard;
        auto* skeleton = Character(heard);
        // Uses up frame 1 before the play starts, so that frame 2 is the first to advance it.
        harness.Step();
        skeleton->effectLength = c.lengthBefore;
        skeleton->SetAnimation(0, c.animation, true);
        skeleton->effectLength = c.lengthAfter;
        EXPECT_FLOAT_EQ(skeleton->Duration(c.animation), c.seconds);
        harness.StepSeconds(c.seconds + 0.05f);
        ASSERT_FALSE(heard.empty());
        // With frame 1 gone before the start, an end after 0.25 s falls on frame 1 + 15 = 16. The
        // extra 0.05 s stepped above is three frames of room for rounding.
        EXPECT_EQ(heard[0].frame, 1u + static_cast<uint64_t>(std::lround(c.seconds * 60.f)));
    }
}

TEST(SkeletonAnimation, AClearedTrackOrAResetSkeletonPlaysNothing) {
    const std::function<void(SkeletonAnimation&)> stops[] = {
        [](SkeletonAnimation& s) { s.ClearTrack(0); },
        [](SkeletonAnimation& s) { s.Initialize(); },
    };
    for (const auto& stop : stops) {
        Harness harness;
        std::vector<Heard> heard;
        auto* skeleton = Character(heard);
        skeleton->SetAnimation(0, "move_A", true);
        // This has to stay shorter than kStepCycle: a loop end reached before the stop would be
        // heard and fail the check below.
        harness.StepSeconds(0.3f);
        stop(*skeleton);
        harness.StepSeconds(3.f);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(skeleton->trackTime(), 0.f);
        EXPECT_EQ(skeleton->Duration(skeleton->AnimationName()), 0.f);
    }
}
