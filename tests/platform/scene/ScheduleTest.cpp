/*
 * These tests drive delayed calls, coroutines and persistent components by advancing a Harness in
 * frames or in seconds of scaled time, then compare counters and logs with what should have run by
 * then. Each test builds its Harness before it creates objects or asks for a service. Calls and
 * routines belong to a component, so destroying or deactivating its object is how several tests
 * stop them. Time::timeScale is shared by the whole process, so the tests that set it to zero put
 * it back to one before they step on.
 */
#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Persistent.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Empty on purpose: Invoke, CancelInvoke and StartRoutine are called on a component, so the tests
// need one to own what they schedule.
struct Host : Component {};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

}  // namespace

TEST(ScheduledCalls, RunAfterTheirDelayInScaledTimeAndHaltAtTimeScaleZero) {
    Harness harness;
    Host* host = MakeHost();
    int calls = 0;
    host->Invoke("Tick", 0.5f, [&] { ++calls; });
    EXPECT_TRUE(host->IsInvoking("Tick"));
    harness.StepSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    // The clock stands at about 0.45 of the 0.5 seconds here. The 200 frames at scale zero add
    // nothing to it, and the later 0.1 brings it to 0.55, past the due time.
    Time::timeScale = 0.f;
    harness.Step(200);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1.f;
    harness.StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("Tick"));
}

TEST(ScheduledCalls, CancellingByNameCancelsOnlyThatName) {
    Harness harness;
    Host* host = MakeHost();
    std::vector<std::string> ran;
    // Two calls share this name with different delays, so the cancel has to remove both. The full
    // second stepped later passes 0.2 and 0.3, which shows that neither was merely put off.
    host->Invoke("EndMagnet", 0.2f, [&] { ran.push_back("EndMagnet"); });
    host->Invoke("EndMagnet", 0.3f, [&] { ran.push_back("EndMagnet"); });
    host->Invoke("EndFreeze", 0.2f, [&] { ran.push_back("EndFreeze"); });
    host->CancelInvoke("EndMagnet");
    EXPECT_FALSE(host->IsInvoking("EndMagnet"));
    EXPECT_TRUE(host->IsInvoking("EndFreeze"));
    harness.StepSeconds(1.f);
    EXPECT_EQ(ran, std::vector<std::string>{"EndFreeze"});
}

TEST(ScheduledCalls, ACallMayRescheduleItself) {
    Harness harness;
    Host* host = MakeHost();
    std::vector<uint64_t> frames;
    // The type is spelled out because the lambda passes tick on by name, which auto would not
    // allow inside its own initializer. It captures by reference, so tick and frames must outlive
    // the steps below.
    std::function<void()> tick = [&] {
        frames.push_back(Time::frameCount);
        // The size is tested after the push: runs one and two schedule another, run three sees 3
        // and stops. Five steps leave room to notice a fourth.
        if (frames.size() < 3) host->Invoke("Tick", 0.f, tick);
    };
    host->Invoke("Tick", 0.f, tick);
    harness.Step(5);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LT(frames[0], frames[1]);  // never twice in one frame
    EXPECT_LT(frames[1], frames[2]);
}

TEST(ScheduledCalls, ADestroyedOwnerGetsNoFurtherCall) {
    Harness harness;
    Host* host = MakeHost();
    int calls = 0;
    // First delay and period are both 0.1, so calls fall due at 0.1, 0.2 and 0.3. Stopping at 0.35
    // keeps the count of 3 away from the edge of a frame. About ten more would come due in the
    // second after the destroy.
    host->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
    harness.StepSeconds(0.35f);
    EXPECT_EQ(calls, 3);
    Destroy(&host->gameObject());
    harness.StepSeconds(1.f);
    EXPECT_EQ(calls, 3);
}

namespace {
// Writes a line after each wait, so the length of the log tells how far the coroutine has come.
struct Stepper : Component {
    std::vector<std::string> log;
    Routine Run() {
        log.push_back("begin");
        co_await Wait(0.5f);
        log.push_back("after wait");
        co_await NextFrame();
        log.push_back("next frame");
        // The nested routine starts in the same frame as this await, and the outer one resumes in
        // the frame the nested one finishes. One step therefore logs both "next frame" and
        // "nested", and the following step both "nested done" and "end".
        co_await Nested();
        log.push_back("end");
    }
    Routine Nested() {
        log.push_back("nested");
        co_await Wait(0.f);
        log.push_back("nested done");
    }
};
}  // namespace

TEST(Routines, RunToTheirFirstWaitAtOnceThenStepInScaledTime) {
    Harness harness;
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    s->StartRoutine(s->Run());
    // No step has been taken yet: StartRoutine itself runs the body up to its first co_await.
    EXPECT_EQ(s->log, std::vector<std::string>{"begin"});
    harness.StepSeconds(0.45f);
    EXPECT_EQ(s->log.size(), 1u);
    Time::timeScale = 0.f;
    harness.Step(100);
    EXPECT_EQ(s->log.size(), 1u);
    Time::timeScale = 1.f;
    // About 0.05 seconds of the wait remain. Stepping until the log grows stops on the very frame
    // of "after wait", before the next step can add to it.
    ASSERT_TRUE(harness.StepUntil([&] { return s->log.size() > 1; }, 10));
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin", "after wait"}));
    harness.Step();
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin", "after wait", "next frame", "nested"}));
    harness.Step();
    EXPECT_EQ(s->log.back(), "end");
    EXPECT_EQ(harness.engine().liveRoutineCount(), 0u);
}

TEST(Routines, EveryWaitLastsAtLeastOneFrame) {
    Harness harness;
    struct Zero : Component {
        std::vector<uint64_t> frames;
        Routine Run() {
            for (int i = 0; i < 3; ++i) {
                // The frame is noted before each wait, the first time inside StartRoutine. Frame
                // numbers that rise by exactly one show that a zero wait neither resumes in the
                // same frame nor skips one.
                frames.push_back(Time::frameCount);
                co_await Wait(0.f);
            }
        }
    };
    auto* z = GameObject::Create("z")->AddComponent<Zero>();
    z->StartRoutine(z->Run());
    harness.Step(5);
    ASSERT_EQ(z->frames.size(), 3u);
    EXPECT_EQ(z->frames[1], z->frames[0] + 1);
    EXPECT_EQ(z->frames[2], z->frames[1] + 1);
}

TEST(Routines, StopWhenTheirObjectIsDestroyedOrDeactivated) {
    Harness harness;
    struct Looper : Component {
        int steps = 0;
        Routine Run() {
            // The loop has no end of its own, so a count that stops growing means the routine was
            // stopped from outside.
            for (;;) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    auto* a = GameObject::Create("a")->AddComponent<Looper>();
    auto* b = GameObject::Create("b")->AddComponent<Looper>();
    a->StartRoutine(a->Run());
    b->StartRoutine(b->Run());
    harness.Step(3);
    // The counts are copied before the objects are touched. b is not followed after its destroy;
    // that its routine is gone shows in the live count at the end.
    int aSteps = a->steps, bSteps = b->steps;
    a->gameObject().SetActive(false);
    Destroy(&b->gameObject());
    harness.Step(3);
    EXPECT_EQ(a->steps, aSteps);
    a->gameObject().SetActive(true);  // a routine stopped by deactivation does not come back
    harness.Step(3);
    EXPECT_EQ(a->steps, aSteps);
    EXPECT_EQ(harness.engine().liveRoutineCount(), 0u);
    (void)bSteps;
}

TEST(Routines, ARoutineThatDestroysItsOwnObjectEndsSafely) {
    Harness harness;
    struct SelfDestruct : Component {
        Routine Run() {
            co_await Wait(0.1f);
            // Called from inside the running coroutine, whose frame must stay valid until the next
            // co_await hands control back. The half second stepped below outlasts both waits, so a
            // wrong resume would reach the failure line.
            Destroy(&gameObject());
            co_await Wait(0.1f);
            ADD_FAILURE() << "stepped after its object was destroyed";
        }
    };
    auto* s = GameObject::Create("sd")->AddComponent<SelfDestruct>();
    s->StartRoutine(s->Run());
    harness.StepSeconds(0.5f);
    EXPECT_EQ(harness.engine().liveRoutineCount(), 0u);
}

namespace {
struct TheService : Persistent<TheService> {
    // Counts Awake calls. It is already 1 when Instance returns, so the component is made and
    // woken within that call.
    int awakes = 0;
    void Awake() override { ++awakes; }
};
}  // namespace

TEST(Persistent, TheFirstInstanceWinsSurvivesScenesAndASecondOneDestroysItself) {
    Harness harness;
    SceneManager::Register("TestEmpty", [] {});
    EXPECT_FALSE(TheService::HasInstance());
    TheService* first = TheService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->awakes, 1);
    GameObject* second = GameObject::Create("second");
    // Taken before the component is added, because the second service destroys this object during
    // AddComponent. The raw pointer could not be tested afterwards, while the Ref turns false.
    Ref<GameObject> secondRef(second);
    second->AddComponent<TheService>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TheService::Instance(), first);
    harness.LoadScene("TestEmpty");
    harness.Step();
    EXPECT_EQ(TheService::Instance(), first);
}

TEST(Persistent, AskingAfterTheInstanceWasDestroyedYieldsNoneAndLogs) {
    Harness harness;
    TheService* s = TheService::Instance();
    Destroy(&s->gameObject());
    // Capture starts after the destroy, so the message must come from the Instance call. That call
    // would have made a service the first time, but gives null once one has been destroyed.
    Log::StartCapture();
    EXPECT_EQ(TheService::Instance(), nullptr);
    EXPECT_TRUE(Log::CapturedContains("[Singleton] is already destroyed. Returning null."));
    Log::StopCapture();
}

TEST(ScheduledCalls, ACallCanCancelAnotherDueInTheSameFrame) {
    Harness harness;
    Host* host = MakeHost();
    std::vector<std::string> ran;
    // Both calls are due at 0.1 and A was listed first. B must be dropped although its time has
    // come, so a cancel has to count up to the moment a call runs.
    host->Invoke("A", 0.1f, [&] {
        ran.push_back("A");
        host->CancelInvoke("B");
    });
    host->Invoke("B", 0.1f, [&] { ran.push_back("B"); });
    harness.StepSeconds(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"A"});
}

TEST(Routines, ARoutineStoppedByOneItStartedEndsSafely) {
    Harness harness;
    // The outer routine starts an inner one whose first step destroys the outer one's object: the
    // outer routine is still running further up the call stack and must not be freed there.
    struct Victim : Component {
        int after = 0;
        Routine Outer(Component* killer) {
            // The inner routine is owned by the killer, whose object survives, although its code
            // belongs to the victim.
            killer->StartRoutine(Inner());
            ++after;  // still runs: the stop takes effect when it next waits
            co_await NextFrame();
            ADD_FAILURE() << "stepped after its object was destroyed";
        }
        Routine Inner() {
            Destroy(&gameObject());
            // Makes this function a coroutine, as it has no co_await. With no wait in it, it runs
            // to its end inside StartRoutine.
            co_return;
        }
    };
    auto* victim = GameObject::Create("victim")->AddComponent<Victim>();
    Host* killer = MakeHost();
    victim->StartRoutine(victim->Outer(killer));
    harness.Step(3);
    EXPECT_EQ(harness.engine().liveRoutineCount(), 0u);
}

// Calls run earliest first and, at equal times, in the order they were listed (a repeating call is
// listed again when it runs), whatever order they were scheduled in.
TEST(ScheduledCalls, EqualTimesRunInTheOrderListedAndRepeatsTakeTheirTurnAgain) {
    Harness harness;
    Host* host = MakeHost();
    std::vector<std::string> ran;
    // The returned lambda copies name, since the parameter is gone once note returns, and refers
    // to ran, which lives as long as the test.
    auto note = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };
    host->Invoke("C", 0.5f, note("C"));
    host->Invoke("A", 0.25f, note("A"));
    host->Invoke("X", 0.25f, note("X"));
    host->Invoke("B", 0.25f, note("B"));
    // R runs at 0.25 after A and B, and is then listed again for 0.5, behind C and D. At 0.75 E
    // comes before R for the same reason, and cancels it.
    host->InvokeRepeating("R", 0.25f, 0.25f, note("R"));
    host->Invoke("D", 0.5f, note("D"));
    host->Invoke("E", 0.75f, [&] {
        ran.push_back("E");
        host->CancelInvoke("R");  // due in this same frame, after E
    });
    host->Invoke("F", 1.f, note("F"));
    // Takes a call out of the middle of a tie; A and B around it must keep their order.
    host->CancelInvoke("X");
    harness.StepSeconds(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "R"}));
    harness.StepSeconds(1.f);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "R", "C", "D", "R", "E", "F"}));
    // Without a name this asks for any pending call. It also shows that the cancelled repeat did
    // not list itself again.
    EXPECT_FALSE(host->IsInvoking());
}
