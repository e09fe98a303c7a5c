#include "core/LoadingController.h"

#include "core/GameManager.h"
#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <vector>

using platform::GameObject;
using platform::Harness;
using platform::PlayerPrefs;
using platform::SceneManager;

namespace {

constexpr int kWatchdogFrames = 600;

// Reads the bar after the frame's routines, before a scene change at the end of the frame can take
// it away; it lives outside the scenes.
struct BarWatch : platform::Component {
    platform::Ref<platform::Image> bar;
    std::vector<float>* fills = nullptr;
    void LateUpdate() override {
        if (bar) fills->push_back(bar->fillAmount);
    }
};

class LoadingControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        GameManager::ResetToDefaults();
        PlayerPrefs::UseMemory();
    }
    void TearDown() override {
        SceneManager::RegisterPreparation("Main", nullptr);
        PlayerPrefs::Close();
        GameManager::ResetToDefaults();
        platform::Time::timeScale = 1.f;
        platform::Log::SetQuiet(false);
    }
    // The loading scene's controller with its bar, as the scene builds it.
    static LoadingController* MakeLoading() {
        auto* loading = GameObject::Create("LoadingController")->AddComponent<LoadingController>();
        auto* bar = GameObject::Create("ProgressBarFill")->AddComponent<platform::Image>();
        bar->type = platform::ImageType::Filled;
        bar->fillAmount = 0.f;
        loading->clipBar = bar;
        return loading;
    }
};

}  // namespace

TEST_F(LoadingControllerTest, AVisitLetsTimeRunSavesAndOpensTheSceneThatIndexLoadingNames) {
    struct Case {
        int indexLoading;
        const char* opens;
    };
    const Case cases[] = {{0, "Main"}, {1, "GamePlay"}, {2, "Tutorial"}, {7, "Tutorial"}, {-1, "Tutorial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indexLoading);
        Harness harness;
        GameManager::indexLoading = c.indexLoading;
        GameManager::totalCoin = 7000 + c.indexLoading;
        platform::Time::timeScale = 0.f;  // a paused stage left through its menu
        MakeLoading();
        harness.Step();
        EXPECT_EQ(platform::Time::timeScale, 1.f);
        EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 7000 + c.indexLoading);
        ASSERT_TRUE(harness.StepUntil([&] { return SceneManager::ActiveSceneName() == c.opens; }, kWatchdogFrames));
    }
}

TEST_F(LoadingControllerTest, TheBarNeverShowsLessThanATenthAndIsFullWhenTheSceneIsReady) {
    // A menu whose art takes four frames to prepare, so the bar has steps to show.
    SceneManager::RegisterPreparation("Main", [] { return std::vector<std::function<void()>>(4, [] {}); });
    Harness harness;
    std::vector<float> fills;
    GameObject* watcher = GameObject::Create("BarWatch");
    platform::DontDestroyOnLoad(watcher);
    auto* watch = watcher->AddComponent<BarWatch>();
    watch->fills = &fills;
    watch->bar = MakeLoading()->clipBar;

    ASSERT_TRUE(harness.StepUntil([] { return SceneManager::ActiveSceneName() == "Main"; }, kWatchdogFrames));
    ASSERT_GE(fills.size(), 5u);
    EXPECT_FLOAT_EQ(fills.front(), 0.1f);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(fills.back(), 1.f);
}

// A scene that is ready at once still waits for the minimum time, long enough to read the tip; the
// bar fills evenly over that time and is full only when the scene is let in.
TEST_F(LoadingControllerTest, AMinimumTimeHoldsAFastLoadAndTheBarFillsEvenlyOverIt) {
    Harness harness;  // 1/60 s frames
    std::vector<float> fills;
    GameObject* watcher = GameObject::Create("BarWatch");
    platform::DontDestroyOnLoad(watcher);
    auto* watch = watcher->AddComponent<BarWatch>();
    watch->fills = &fills;
    LoadingController* loading = MakeLoading();
    loading->minimumTime = 0.5f;
    watch->bar = loading->clipBar;

    int frames = 0;
    ASSERT_TRUE(harness.StepUntil([&] { return ++frames, SceneManager::ActiveSceneName() == "Main"; }, kWatchdogFrames));
    EXPECT_GE(frames, 30);  // half a second
    EXPECT_LE(frames, 34);
    ASSERT_GE(fills.size(), 20u);
    EXPECT_FLOAT_EQ(fills.front(), 0.1f);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
    EXPECT_LT(fills[fills.size() / 2], 0.8f);  // not full at once although the scene was ready
    EXPECT_FLOAT_EQ(fills.back(), 1.f);
}
