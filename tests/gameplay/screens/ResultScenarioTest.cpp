// A first play from a fresh install, by button names and swipes only: the title, the whole
// tutorial, stage 0 won (the win screen brings Trent), the menu; stage 1 lost, a replay bought,
// and the replayed stage abandoned from the pause screen. After each step the stored progress (what
// the next start would read) is checked, not only the state in memory.
#include "ScreensFixture.h"

#include "core/JsonHelper.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/input/Gestures.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace screens_test;
using platform::PlayerPrefs;

namespace {

class ResultScenario : public game_start::GameStartTest {
protected:
    bool Showing(const std::string& name) const {
        platform::GameObject* o = platform::GameObject::Find(name);
        return o && o->activeInHierarchy();
    }
    void StepUntilShowing(const std::string& name, int frames = 60 * 15) {
        ASSERT_TRUE(harness->StepUntil([&] { return Showing(name); }, frames)) << "watchdog: '" << name << "' never showed";
    }
    void Swipe(const char* direction) {
        platform::Gestures::QueueSwipe(direction);
        harness->Step(4);
    }
    static UIGamePlay* Hud() { return platform::Engine::Current().FindObjectOfType<UIGamePlay>(); }

    // The stored run and purse, as the next start would read them.
    struct Stored {
        int stage, key_stage, coinStage, killStage, totalReplay, totalCoin, totalGem, tutorial, maxHeroBattle;
        std::vector<int> listHeroBattle;
    };
    static Stored Store() {
        return {PlayerPrefs::GetInt("stage", -1),
                PlayerPrefs::GetInt("key_stage", -1),
                PlayerPrefs::GetInt("coinStage", -1),
                PlayerPrefs::GetInt("killStage", -1),
                PlayerPrefs::GetInt("totalReplay", -1),
                PlayerPrefs::GetInt("totalCoin", -1),
                PlayerPrefs::GetInt("totalGem", -1),
                PlayerPrefs::GetInt("tutorial", -1),
                PlayerPrefs::GetInt("maxHeroBattle", -1),
                JsonHelper::FromJson<int>(PlayerPrefs::GetString("listHeroBattle")).value_or(std::vector<int>{-1})};
    }

    // From the menu's fight tab into the run's stage.
    void Battle() {
        ASSERT_TRUE(Click("OnclickFight"));
        harness->Step(3);
        ASSERT_TRUE(Click("OnclickBattle"));
        ASSERT_TRUE(StepUntilScene("GamePlay"));
        harness->Step(2);
    }
};

TEST_F(ResultScenario, FirstPlayTutorialWinLossReplayAndAbandon) {
    // ---- the title into the tutorial -----------------------------------------------------------
    OpenTitle();
    ASSERT_TRUE(Click("OnclickStart"));
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    EXPECT_EQ(Store().tutorial, 0);
    EXPECT_EQ(Store().listHeroBattle, (std::vector<int>{1, 2}));

    // ---- the walk --------------------------------------------------------------------------------
    StepUntilShowing("tutorialShow");
    ASSERT_TRUE(Click("OnclickCloseTutorialShow"));
    StepUntilShowing("tutorialWall");
    ASSERT_TRUE(Click("OnclickCloseTutorialWall"));
    StepUntilShowing("tutorialRight");
    harness->StepSeconds(0.6f);
    Swipe("Right");
    StepUntilShowing("tutorialUp");
    harness->StepSeconds(0.6f);
    Swipe("Up");
    StepUntilShowing("tutorialAttackEnemies");
    ASSERT_TRUE(Click("OnclickCloseTutorialAttackEnemies"));
    StepUntilShowing("tutorialFinish");
    {
        Stored s = Store();
        EXPECT_EQ(s.tutorial, GameManager::kTutorialMenuHeroes) << "done as the dummy fell";
        EXPECT_EQ(s.coinStage, 0);
        EXPECT_EQ(s.killStage, 0);
    }
    ASSERT_TRUE(Click("OnclickCloseTut"));
    ASSERT_TRUE(StepUntilScene("GamePlay"));
    harness->Step(2);

    // ---- stage 0 won -------------------------------------------------------------------------------
    ASSERT_NE(Hud(), nullptr);
    const int coins = GameManager::coinStage;
    for (int kill = 0; kill < Hud()->maxEnemies; ++kill) Hud()->SetCountEnemiesDeath();  // as the drops count them
    StepUntilShowing("OnclickNext", 60 * 10);
    harness->Step();  // the screen settles the win when it starts
    {
        Stored s = Store();
        EXPECT_EQ(s.stage, 1);
        EXPECT_EQ(s.key_stage, 1);
        EXPECT_EQ(s.killStage, 15);
        EXPECT_EQ(s.listHeroBattle, (std::vector<int>{1, 2, 3})) << "Trent joins the run";
        EXPECT_EQ(s.maxHeroBattle, 4);
        EXPECT_EQ(DataController::GetHeroByID(1)->exp, 20);
    }
    ASSERT_TRUE(Click("OnclickNext"));
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->Step(3);
    EXPECT_EQ(GameManager::stage, 1);

    // ---- stage 1 lost ------------------------------------------------------------------------------
    Battle();
    EXPECT_EQ(GameManager::stage, 1);
    StepUntilShowing("OnclickReplay", 60 * 30);  // the chain, never steered, runs into a wall
    const int banked = GameManager::totalCoin;
    const int recordKills = GameManager::topKillStage;
    EXPECT_GE(recordKills, 15);
    {
        Stored s = Store();
        EXPECT_EQ(s.stage, 0);
        EXPECT_TRUE(s.listHeroBattle.empty());
        EXPECT_EQ(s.coinStage, 0);
        EXPECT_EQ(s.killStage, 0);
        EXPECT_EQ(s.totalCoin, banked);
        EXPECT_GE(banked, 3000 + coins);
    }

    // ---- the replay, bought -----------------------------------------------------------------------
    ASSERT_TRUE(Click("OnclickReplay"));
    ASSERT_TRUE(StepUntilScene("Main"));
    {
        Stored s = Store();
        EXPECT_EQ(s.stage, 1);
        EXPECT_EQ(s.listHeroBattle, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(s.killStage, 15);
        EXPECT_EQ(s.totalReplay, 1);
        EXPECT_EQ(s.totalGem, 1);
        EXPECT_EQ(s.totalCoin + s.coinStage, banked) << "the banking is undone";
    }
    const int purse = GameManager::totalCoin;
    harness->Step(3);

    // ---- the replayed stage, abandoned ------------------------------------------------------------
    Battle();
    harness->StepSeconds(0.5f);
    const int runCoins = GameManager::coinStage;
    ASSERT_TRUE(Click("OnclickPause"));
    harness->Step();
    ASSERT_TRUE(Click("OnclickBack"));
    ASSERT_TRUE(StepUntilScene("Main"));
    {
        Stored s = Store();
        EXPECT_EQ(s.stage, 0);
        EXPECT_TRUE(s.listHeroBattle.empty());
        EXPECT_EQ(s.totalReplay, 0);
        EXPECT_EQ(s.coinStage, 0);
        EXPECT_EQ(s.totalCoin, purse + runCoins) << "the run's coins are banked";
        EXPECT_EQ(PlayerPrefs::GetInt("topKillStage"), recordKills) << "abandoning updates no record";
    }
}

}  // namespace
