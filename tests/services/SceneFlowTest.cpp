// The scene changes from the start button to a stage, each through the loading scene: first play
// into the tutorial, back to the menu, and from the pre-battle window's battle button into the stage.
#include "GameStart.h"

#include "services/AudioController.h"
#include "platform/audio/AudioSource.h"

#include <algorithm>

using namespace game_start;
using platform::AudioDevice;
using platform::PlayerPrefs;

namespace {

class SceneFlow : public GameStartTest {};

size_t Clicks() {
    const auto& played = AudioDevice::PlayedClips();
    return static_cast<size_t>(std::count(played.begin(), played.end(), "button"));
}

}  // namespace

TEST_F(SceneFlow, EverySceneChangePassesTheLoadingSceneWhichSavesAndClicks) {
    struct Step {
        const char* press;
        const char* opens;
        bool menuMusicMuted;
        size_t clicks;  // the loading scene's; the menu greets with one of its own
    };
    const Step steps[] = {
        {"OnclickStart", "Tutorial", true, 1},
        {"OnclickBack", "Main", false, 3},  // the pause screen's back gives a click of its own
        {"OnclickBattle", "GamePlay", true, 1},
    };
    OpenTitle();
    AudioController* audio = AudioController::Instance();
    int coins = 5000;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.press) + " → " + s.opens);
        GameManager::totalCoin = ++coins;  // something the save must carry
        if (std::string(s.press) == "OnclickBattle") {
            // The battle button is in the pre-battle window (behind the leader pick on a new run).
            ASSERT_TRUE(Click("OnclickFight"));
            harness->Step(2);
            if (platform::GameObject::Find("OnclickContinue")) {
                ASSERT_TRUE(Click("OnclickContinue"));
            }
            harness->Step();
        }
        if (std::string(s.press) == "OnclickBack") {
            // The way out of the tutorial stage is its pause screen's back.
            harness->Step(30);
            ASSERT_TRUE(Click("OnclickPause"));
            harness->Step();
        }
        size_t clicksBefore = Clicks();
        ASSERT_TRUE(Click(s.press));
        harness->Step();
        EXPECT_EQ(Scene(), "Loading");
        ASSERT_TRUE(StepUntilScene(s.opens));
        EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), coins);
        EXPECT_EQ(Clicks(), clicksBefore + s.clicks);
        harness->Step();
        EXPECT_EQ(AudioDevice::Volume(audio->BGmusic->voice()) == 0.f, s.menuMusicMuted);
    }
    EXPECT_EQ(AudioController::Instance(), audio);
}

TEST_F(SceneFlow, LeavingTheTutorialStageCountsItAsDoneSoTheNextStageSteers) {
    OpenTitle();
    ASSERT_TRUE(Click("OnclickStart"));
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    GameManager::coinStage = 40;  // earned in the tutorial: does not count for the run
    harness->Step(30);
    ASSERT_TRUE(Click("OnclickPause"));
    harness->Step();
    ASSERT_TRUE(Click("OnclickBack"));
    ASSERT_TRUE(StepUntilScene("Main"));
    EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialMenuHeroes);
    EXPECT_EQ(GameManager::coinStage, 0);
    EXPECT_EQ(GameManager::totalCoin, 3000) << "nothing of the tutorial is banked";
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2})) << "the first play's heroes stay for stage 0";
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial"), GameManager::kTutorialMenuHeroes);
}
