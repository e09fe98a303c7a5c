/*
 * Checks that Pause and Time::timeScale agree: the scale is 0 while at least one reason is held
 * and 1 when none is. A reason ends by Release, or with the component given as its owner, whether
 * that is destroyed directly, with its object or by a scene change. AllowSteering is the one query
 * here that can itself end a reason, namely Ready. Each test, or each case in a table, builds its
 * own Harness, which also steps the frames.
 */
#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

// Has no behaviour of its own; it serves as an owner whose destruction should end a hold.
struct Screen : Component {};

Screen* MakeScreen(const char* name) { return GameObject::Create(name)->AddComponent<Screen>(); }

}  // namespace

// Reasons are a set, not a counter: HelpPanel is held twice, yet one Release ends it. The scale
// returns to 1 only when the last different reason goes.
TEST(Pause, TheTimeScaleIsZeroWhileAnyReasonIsHeld) {
    Harness harness;
    Screen* pause = MakeScreen("pause");
    Screen* help = MakeScreen("help");
    Pause::Hold(PauseReason::PauseScreen, pause);
    Pause::Hold(PauseReason::HelpPanel, help);
    EXPECT_EQ(Time::timeScale, 0.f);
    Pause::Hold(PauseReason::HelpPanel, help);  // held twice, released once
    Pause::Release(PauseReason::PauseScreen);
    EXPECT_EQ(Time::timeScale, 0.f) << "the help panel still halts the game";
    EXPECT_TRUE(Pause::IsHeld(PauseReason::HelpPanel));
    double before = Time::time;
    // Ten frames at scale 0 must leave game time exactly where it was, hence the comparison
    // without tolerance.
    harness.Step(10);
    EXPECT_EQ(Time::time, before);
    Pause::Release(PauseReason::HelpPanel);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(Pause::AnyHeld());
    Pause::Release(PauseReason::Advert);  // not held: nothing happens
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST(Pause, AReasonEndsWithItsOwner) {
    struct Case {
        const char* name;
        bool destroyObject;  // else only the owning component
        // Frames to step after Destroy before the hold must be gone: none when the whole object is
        // destroyed, one when only the component is.
        int framesUntilReleased;
    };
    const Case cases[] = {{"its object destroyed", true, 0}, {"its component destroyed", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        Screen* screen = MakeScreen("result");
        Pause::Hold(PauseReason::ResultScreen, screen);
        harness.Step();
        if (c.destroyObject) Destroy(&screen->gameObject());
        else Destroy(screen);
        harness.Step(c.framesUntilReleased);
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_FALSE(Pause::IsHeld(PauseReason::ResultScreen));
    }
}

TEST(Pause, AReasonWithoutOwnerLastsUntilReleased) {
    Harness harness;
    // With no owner, nothing but Release can end this hold, so the three frames must not change
    // it.
    Pause::Hold(PauseReason::Advert);
    harness.Step(3);
    EXPECT_TRUE(Pause::IsHeld(PauseReason::Advert));
    EXPECT_EQ(Time::timeScale, 0.f);
    Pause::Release(PauseReason::Advert);
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST(Pause, LeavingTheSceneEndsTheReasonsItsScreensHeld) {
    Harness harness;
    // The hold is made while the scene is being built, with a screen of that scene as its owner,
    // so it should go when the scene does.
    SceneManager::Register("TestPauseA", [] { Pause::Hold(PauseReason::TutorialPanel, MakeScreen("tutorial")); });
    SceneManager::Register("TestPauseB", [] {});
    ASSERT_TRUE(harness.LoadScene("TestPauseA"));
    EXPECT_EQ(Time::timeScale, 0.f);
    SceneManager::LoadScene("TestPauseB");
    // The effects of the scene change are checked after one frame, not straight after the
    // LoadScene call.
    harness.Step();
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(Pause::AnyHeld());
}

// Steering may end Ready only when it is the sole reason. Ready alone gives true and a scale of 1;
// Ready with TutorialPanel gives false, and both stay held with the scale at 0.
TEST(Pause, ASteeringRequestEndsReadyAloneAndIsRefusedByEveryOtherReason) {
    struct Case {
        const char* name;
        std::vector<PauseReason> held;
        bool allowed;
        // What must remain after AllowSteering; a refused request has to leave held exactly as it
        // was, Ready included.
        std::vector<PauseReason> heldAfter;
    };
    const Case cases[] = {
        {"nothing held", {}, true, {}},
        {"Ready alone", {PauseReason::Ready}, true, {}},
        {"the pause screen", {PauseReason::PauseScreen}, false, {PauseReason::PauseScreen}},
        {"focus loss", {PauseReason::FocusLoss}, false, {PauseReason::FocusLoss}},
        {"Ready and a tutorial panel", {PauseReason::Ready, PauseReason::TutorialPanel}, false,
         {PauseReason::Ready, PauseReason::TutorialPanel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        for (PauseReason r : c.held) Pause::Hold(r);
        // Asked before AllowSteering, which may release Ready and so change the answer.
        EXPECT_EQ(Pause::PlayBlocked(), !c.held.empty());
        EXPECT_EQ(Pause::AllowSteering(), c.allowed);
        for (PauseReason r : c.held) {
            // A reason from held is expected to survive just when heldAfter lists it too.
            bool expected = std::find(c.heldAfter.begin(), c.heldAfter.end(), r) != c.heldAfter.end();
            EXPECT_EQ(Pause::IsHeld(r), expected) << PauseReasonName(r);
        }
        EXPECT_EQ(Time::timeScale, c.heldAfter.empty() ? 1.f : 0.f);
    }
}
