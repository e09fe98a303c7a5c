/*
 * Feeds small scripts to ScriptRunner inside a Harness, then checks how command-line arguments are
 * parsed. Parse takes the whole text first and rejects bad syntax; Step then carries out the
 * actions, and a failed one makes it return false with the reason in error(). The tests call
 * runner.Step before harness.Step, so an action's input is there for the frame that follows it.
 * The loops end on quitRequested, and where they also have a step limit a stuck script fails
 * instead of hanging.
 */
#include "platform/app/CommandLine.h"
#include "platform/app/Harness.h"
#include "platform/app/ScriptRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ScriptClickable.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;

TEST(ScriptRunner, AnErrorNamesItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", "run.txt:2: unknown action 'fly'"},
        {"# comment\n\nswipe Sideways\n", "run.txt:3: 'swipe' wants one of"},
        {"tap 10\n", "run.txt:1: 'tap' wants X Y"},
        {"frames 1.5\n", "run.txt:1: 'frames' wants a whole number"},
        {"key Banana\n", "run.txt:1: 'key' wants a key name"},
        {"quit now\n", "run.txt:1: 'quit' takes no argument"},
        {"wait-real soon\n", "run.txt:1: 'wait-real' wants a number of seconds"},
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.Parse(c.text, "run.txt", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

namespace {
// Returns false when it refuses a click and counts only the accepted ones, so one scripted click
// must leave presses at 1.
struct FakeButton : Component, ScriptClickable {
    int presses = 0;
    bool interactable = true;
    bool ScriptClick() override {
        if (!interactable) return false;
        ++presses;
        return true;
    }
};
}  // namespace

TEST(ScriptRunner, ClicksButtonsByObjectNameAndChecksTheScene) {
    Harness harness;
    SceneManager::Register("TestScripted", [] {
        GameObject::Create("OnclickBuyBuff(2)")->AddComponent<FakeButton>();
    });
    harness.LoadScene("TestScripted");
    ScriptRunner runner;
    std::string error;
    // The name's parentheses and digit are plain text to the click action, and 'Left' is the
    // script's word for KeyCode::LeftArrow.
    ASSERT_TRUE(runner.Parse("click OnclickBuyBuff(2)\nkey Left\nexpect-scene TestScripted\nwait 0.5\nquit\n", "s", error)) << error;
    bool sawLeft = false;
    for (int i = 0; i < 100 && !runner.quitRequested(); ++i) {
        ASSERT_TRUE(runner.Step()) << runner.error();
        harness.Step();
        // Sampled after each frame and accumulated, since the press need not still show once the
        // script has finished.
        sawLeft |= Input::GetKeyDown(KeyCode::LeftArrow);
    }
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_TRUE(sawLeft);
    EXPECT_EQ(GameObject::Find("OnclickBuyBuff(2)")->GetComponent<FakeButton>()->presses, 1);

    // A scene name is not checked by Parse: the script is accepted and fails only when its step
    // runs. The object name below behaves the same.
    ScriptRunner wrong;
    ASSERT_TRUE(wrong.Parse("expect-scene Main\n", "s", error));
    EXPECT_FALSE(wrong.Step());
    EXPECT_NE(wrong.error().find("expected scene 'Main', but 'TestScripted' is active"), std::string::npos);

    ScriptRunner missing;
    ASSERT_TRUE(missing.Parse("click OnclickNothing\n", "s", error));
    EXPECT_FALSE(missing.Step());
    EXPECT_NE(missing.error().find("no active object named 'OnclickNothing'"), std::string::npos);
}

TEST(ScriptRunner, AScreenshotWaitsForAFrameWithAllItsArtButNotForever) {
    Harness harness;
    struct Case {
        int incompleteFrames;  // frames that still lack art before the picture
        long expectedStep;     // the step on which the picture is taken
    };
    // The picture is taken on the first complete step: with 3 incomplete frames, steps 1 to 3
    // report missing art and step 4 is complete. With 100000 the runner stops waiting after
    // kScreenshotWaitFrames steps and takes it on the next.
    const Case cases[] = {
        {0, 1},
        {3, 4},
        {100000, ScriptRunner::kScreenshotWaitFrames + 1},  // art that never finishes: taken anyway
    };
    for (const Case& c : cases) {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Parse("screenshot a.png\nquit\n", "s", error)) << error;
        long step = 0, takenAt = 0;
        runner.frameIncomplete = [&] { return step <= c.incompleteFrames; };
        runner.screenshot = [&](const std::string&, std::string&) {
            takenAt = step;
            return true;
        };
        while (!runner.quitRequested() && step < 2 * ScriptRunner::kScreenshotWaitFrames) {
            ++step;
            ASSERT_TRUE(runner.Step()) << runner.error();
            harness.Step();
        }
        EXPECT_EQ(takenAt, c.expectedStep) << c.incompleteFrames;
    }
}

// Headless frames take microseconds: a wall-clock wait lasts its seconds whatever the frames do.
TEST(ScriptRunner, AWallClockWaitLastsItsSecondsWhileFramesRun) {
    Harness harness;
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Parse("wait-real 0.05\nquit\n", "s", error)) << error;
    auto start = std::chrono::steady_clock::now();
    long frames = 0;
    while (!runner.quitRequested()) {
        ASSERT_TRUE(runner.Step()) << runner.error();
        harness.Step();
        ++frames;
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    // More than one frame shows that the wait spans frames rather than blocking inside one Step.
    EXPECT_GT(frames, 1);
}

TEST(CommandLine, RejectsBadValuesWithAMessageNamingThem) {
    std::string error;
    auto ok = ParseCommandLine({"--headless", "--frames", "10", "--window", "720x1280", "--seed", "7"}, error);
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 10);
    EXPECT_EQ(ok->width, 720);
    EXPECT_EQ(ok->seed, 7u);
    EXPECT_EQ(ok->renderer, RendererChoice::Automatic);
    EXPECT_EQ(ParseCommandLine({"--renderer", "software"}, error)->renderer, RendererChoice::Software);
    EXPECT_EQ(ParseCommandLine({"--renderer", "accelerated"}, error)->renderer, RendererChoice::Accelerated);
    const std::vector<std::vector<std::string>> bad = {{"--frames", "ten"}, {"--window", "720"}, {"--bogus"}, {"--script"},
                                                       {"--renderer", "opengl"}, {"--renderer"}};
    // The message must contain the option's name, args[0], whether its value is malformed or
    // missing or the option itself is unknown.
    for (const auto& args : bad) {
        EXPECT_FALSE(ParseCommandLine(args, error).has_value()) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

// A scene loading in the background when the script checks for it is waited for (a busy machine
// needs more frames for its preparation than the script's wait gave it); a check for a scene that
// nothing is loading still fails at once.
TEST(ScriptRunner, ExpectSceneWaitsForALoadOfThatSceneUnderWay) {
    Harness harness;
    SceneManager::Register("TestFrom", [] {});
    SceneManager::Register("TestSlowScene", [] {});
    // Forty empty preparation pieces cost next to no time but keep the load going for at least 40
    // steps, which the count below checks.
    SceneManager::RegisterPreparation("TestSlowScene", [] { return std::vector<std::function<void()>>(40, [] {}); });
    harness.LoadScene("TestFrom");
    SceneManager::LoadSceneAsync("TestSlowScene");
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Parse("expect-scene TestSlowScene\nquit\n", "s", error)) << error;
    int steps = 0;
    for (; steps < 200 && !runner.quitRequested(); ++steps) {
        ASSERT_TRUE(runner.Step()) << runner.error();
        harness.Step();
    }
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_GE(steps, 40);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSlowScene");

    // Another load is under way here, but not of the scene asked for, so the check fails on its
    // first step and still names the old active scene.
    SceneManager::LoadSceneAsync("TestFrom");
    ScriptRunner other;
    ASSERT_TRUE(other.Parse("expect-scene Elsewhere\n", "s", error));
    EXPECT_FALSE(other.Step());
    EXPECT_NE(other.error().find("expected scene 'Elsewhere', but 'TestSlowScene' is active"), std::string::npos);
}
