/*
 * Checks how the analogue stick is turned into four buttons, how those are pressed and released as
 * it moves, and that the names of buttons and keys can be read back. The first test calls the
 * sector function directly; the second queues connections, stick positions and presses, which take
 * effect at the next harness step, and follows one pad through a whole sequence. Its steps build
 * on each other, so their order matters.
 */
#include "platform/app/Harness.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

TEST(Gamepad, TheStickPressesTheQuarterItPointsIntoOutsideTheDeadZone) {
    const float dz = Gamepad::kDefaultDeadZone;
    const float d = std::sqrt(0.5f);  // a unit diagonal's components
    struct Case {
        Vector2 stick;  // y up
        PadButton pressed;
    };
    // Outside the dead zone the larger component decides and a tie goes to the horizontal: (0.707,
    // 0.707) is right, while (0.70, 0.72) is up because 0.72 is larger. The sign then picks the
    // side. The dead zone's edge itself counts as pressed.
    const Case cases[] = {
        {{0.f, 0.f}, PadButton::None},
        {{0.3f, 0.f}, PadButton::None},                   // inside the dead zone
        {{0.24f, 0.24f}, PadButton::None},                // inside: |stick| = 0.34
        {{dz, 0.f}, PadButton::StickRight},               // on its edge counts
        {{0.f, -dz}, PadButton::StickDown},
        {{0.f, 1.f}, PadButton::StickUp},
        {{-1.f, 0.f}, PadButton::StickLeft},
        // The sector borders: exactly diagonal goes to the horizontal quarter, a hair past it does not.
        {{d, d}, PadButton::StickRight},
        {{-d, d}, PadButton::StickLeft},
        {{d, -d}, PadButton::StickRight},
        {{0.70f, 0.72f}, PadButton::StickUp},
        {{-0.72f, -0.70f}, PadButton::StickLeft},
        {{0.70f, -0.72f}, PadButton::StickDown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gamepad::StickSector(c.stick, dz), c.pressed) << c.stick.x << ", " << c.stick.y;
}

TEST(Gamepad, SwingingTheStickReleasesOneQuarterAndPressesTheNextAndUnpluggingLetsGo) {
    Harness harness;
    // The number is a change in the count of pads: +1 for one plugged in, -1 for one removed.
    Gamepad::QueueConnection(+1);
    Gamepad::QueueStick({-0.9f, 0.1f});
    harness.Step();
    EXPECT_EQ(Gamepad::Connected(), 1);
    EXPECT_TRUE(Gamepad::GetButtonDown(PadButton::StickLeft));
    Gamepad::QueueStick({-0.8f, 0.2f});  // still left: no second press
    harness.Step();
    EXPECT_FALSE(Gamepad::GetButtonDown(PadButton::StickLeft));
    EXPECT_TRUE(Gamepad::GetButton(PadButton::StickLeft));
    Gamepad::QueueStick({-0.2f, 0.9f});  // swung up
    harness.Step();
    // Both happen in the same frame, so no frame passes with neither quarter held.
    EXPECT_TRUE(Gamepad::GetButtonUp(PadButton::StickLeft));
    EXPECT_TRUE(Gamepad::GetButtonDown(PadButton::StickUp));
    Gamepad::QueueStick({0.f, 0.2f});  // back into the dead zone
    harness.Step();
    EXPECT_TRUE(Gamepad::GetButtonUp(PadButton::StickUp));
    // Centring the stick only releases; it must not count as a press of anything.
    EXPECT_EQ(Gamepad::AnyButtonDown(), PadButton::None);

    // Unplugged with a button and the stick held: nothing stays held.
    Gamepad::QueueButtonDown(PadButton::A);
    Gamepad::QueueStick({1.f, 0.f});
    harness.Step();
    // Makes sure the button really is held, else the checks after unplugging would prove nothing.
    ASSERT_TRUE(Gamepad::GetButton(PadButton::A));
    Gamepad::QueueConnection(-1);
    harness.Step();
    EXPECT_EQ(Gamepad::Connected(), 0);
    EXPECT_FALSE(Gamepad::GetButton(PadButton::A));
    EXPECT_FALSE(Gamepad::GetButton(PadButton::StickRight));
    // The release is reported as for a finger lifted, so code waiting for the button to go up
    // still gets its signal.
    EXPECT_TRUE(Gamepad::GetButtonUp(PadButton::A));
    EXPECT_EQ(Gamepad::LeftStick(), Vector2{});
    // Plugged in again, it plays at once.
    Gamepad::QueueConnection(+1);
    Gamepad::QueueButtonPress(PadButton::Start);
    harness.Step();
    EXPECT_TRUE(Gamepad::GetButtonDown(PadButton::Start));
}

TEST(Gamepad, ButtonAndKeyNamesReadBack) {
    // Starts at 1 to leave out None and stops before Count, which only marks the end. A button
    // added without a name that reads back fails here.
    for (int i = 1; i < static_cast<int>(PadButton::Count); ++i) {
        auto b = static_cast<PadButton>(i);
        EXPECT_EQ(Gamepad::ButtonFromName(Gamepad::ButtonName(b)), b) << Gamepad::ButtonName(b);
    }
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(Input::KeyFromName(Input::KeyName(k)), k) << Input::KeyName(k);
    }
    EXPECT_EQ(Input::KeyFromName("UpArrow"), KeyCode::UpArrow) << "the older spelling scripts use";
    EXPECT_EQ(Gamepad::ButtonFromName("Jump"), std::nullopt);
}
