/*
 * Plays short scripts of key and gamepad input through a Harness, one Step per scripted frame, and
 * checks what the "any key" and "any button" reads answer after it. A frame's function queues
 * events first, the step takes them in, and the two reads are compared with the values written in
 * the table.
 */
#include "platform/app/Harness.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;

// What "press a key" prompts and the stage's key reading rely on: the first key or button that went
// down, in that frame only; a key held on, or let go, is no press.
TEST(Input, AnyKeyDownAndAnyButtonDownAnswerOnlyInTheFrameSomethingWentDown) {
    struct Frame {
        // Called through std::function, so an empty one would throw; frames without input use the
        // none lambda instead.
        std::function<void()> queue;  // before the frame
        KeyCode key;
        PadButton button;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const auto none = [] {};
    // In "a key held on", A goes down in frame 0 and is reported; the second down in frame 1 finds
    // it already down and gives None, as does the release in frame 2.
    const Case cases[] = {
        {"a key pressed", {{[] { Input::QueueKeyPress(KeyCode::P); }, KeyCode::P, PadButton::None},
                           {none, KeyCode::None, PadButton::None}}},
        {"a key held on",
         {{[] { Input::QueueKeyDown(KeyCode::A); }, KeyCode::A, PadButton::None},
          {[] { Input::QueueKeyDown(KeyCode::A); }, KeyCode::None, PadButton::None},
          {[] { Input::QueueKeyUp(KeyCode::A); }, KeyCode::None, PadButton::None}}},
        {"a button pressed", {{[] { Gamepad::QueueButtonPress(PadButton::B); }, KeyCode::None, PadButton::B},
                              {none, KeyCode::None, PadButton::None}}},
        {"a button held on",
         {{[] { Gamepad::QueueButtonDown(PadButton::X); }, KeyCode::None, PadButton::X},
          {[] { Gamepad::QueueButtonDown(PadButton::X); }, KeyCode::None, PadButton::None},
          {[] { Gamepad::QueueButtonUp(PadButton::X); }, KeyCode::None, PadButton::None}}},
        {"a key and a button together",
         {{[] {
               Input::QueueKeyPress(KeyCode::Space);
               Gamepad::QueueButtonPress(PadButton::Start);
           },
           KeyCode::Space, PadButton::Start},
          {none, KeyCode::None, PadButton::None}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Queued before the step, since the expectations are about the frame that this step
            // runs.
            c.frames[i].queue();
            harness.Step();
            EXPECT_EQ(Input::AnyKeyDown(), c.frames[i].key) << "frame " << i;
            EXPECT_EQ(Gamepad::AnyButtonDown(), c.frames[i].button) << "frame " << i;
        }
    }
}
