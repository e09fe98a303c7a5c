// A window that loses focus in the middle of a stage comes back to the pause screen, never
// straight into play: the player decides when the chain runs again.
#include "gameplay/StageScene.h"

#include "platform/input/Input.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"

using namespace stage_test;

namespace {
class FocusLoss : public StageScene {};
}  // namespace

TEST_F(FocusLoss, FocusComingBackLeavesTheStageOnItsPauseScreen) {
    Open({.tail = {1, 2}});
    Step(30);
    ASSERT_FALSE(platform::Pause::AnyHeld());
    const Vector2 before = at(0);
    harness->engine().SetApplicationPaused(true);
    Step(5);
    harness->engine().SetApplicationPaused(false);
    Step(30);
    EXPECT_TRUE(platform::Pause::IsHeld(platform::PauseReason::PauseScreen));
    EXPECT_EQ(platform::Time::timeScale, 0.f);
    EXPECT_EQ(at(0), before) << "the chain has not moved since";
    platform::Input::QueueKeyPress(platform::KeyCode::RightArrow);
    Step(2);
    EXPECT_EQ(Directions::NameOf(swipe()->strDirOld), "Down") << "and steering waits for the pause to end";
}
