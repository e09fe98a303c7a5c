// The developer overlay behind F3: it opens and closes on the key and tells the frame times, the
// scene, the chain's state and the stage's numbers as they are.
#include "gameplay/StageScene.h"

#include "desktop/DesktopControls.h"
#include "desktop/DevOverlay.h"
#include "platform/input/Input.h"

#include <string>

using namespace stage_test;
using platform::Input;
using platform::KeyCode;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class Overlay : public StageScene {};

}  // namespace

TEST_F(Overlay, F3ShowsTheFramesTheChainAndTheStageAndHidesThemAgain) {
    GameManager::stage = 7;
    Open({.tail = {1, 2}});
    auto* controls = DesktopControls::Instance();
    ASSERT_NE(controls, nullptr);
    DevOverlay* overlay = controls->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->shown());
    Step(10);
    Input::QueueKeyPress(KeyCode::F3);
    Step();
    EXPECT_TRUE(overlay->shown());

    Input::QueueKeyPress(KeyCode::RightArrow);
    Step(5);
    auto lines = overlay->Lines();
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_TRUE(Has(lines, "frame 16.7 ms (60 fps)")) << all;
    EXPECT_TRUE(Has(lines, "scene GamePlay")) << all;
    EXPECT_TRUE(Has(lines, "chain 3 heroes, heading Right")) << all;
    EXPECT_TRUE(Has(lines, "stage 7 (Arena lap 2)")) << all;
    EXPECT_EQ(overlay->FrameTimes().size(), 16u) << "every frame since it was made";

    Input::QueueKeyPress(KeyCode::F3);
    Step();
    EXPECT_FALSE(overlay->shown());
}
