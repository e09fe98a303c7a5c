// The lose screen: the run ends as the screen is created (coins banked, records kept, the run
// fields cleared, saved at once), a replay bought with gems restores the run of the lost stage's
// start, too few gems leave it ended, the prices rise in a run and start again in a new one, and
// the adverts come at every third loss.
#include "ScreensFixture.h"

#include "core/DataController.h"
#include "core/HeroInfo.h"
#include "gameplay/screens/SystemLose.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/App.h"

#include <gtest/gtest.h>

using namespace screens_test;

namespace {

// A run that reached stage 3: its coins, its kills (the 90 of stages 0 to 2 and `killsInStage`
// of the lost one), the heroes and boosts it began stage 3 with.
struct LostRun {
    int stage = 3;
    int coins = 260;
    int killsInStage = 17;
    std::vector<int> heroesAtStart{1, 2, 3};
    std::vector<int> heroesNow{1};  // the chain lost some of them before the leader fell
    std::array<int, 4> boosts{1, 0, 1, 0};
    int replays = 0;
};

class SystemLoseTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        GameManager::idHeroLeader = 0;
        GameManager::unlockHero = {1, 1, 1, 1};
    }
    // The run in the global state as the stage ends: the kills of the lost stage are still the HUD's.
    static void Play(const LostRun& run) {
        GameManager::stage = run.stage;
        GameManager::coinStage = run.coins;
        GameManager::killStage = GameManager::KillsBeforeStage(run.stage);
        GameManager::listHeroBattle = run.heroesNow;
        GameManager::idBuffGamePlay = run.boosts;
        GameManager::totalReplay = run.replays;
    }
    // The lose screen as the HUD opens it, through its first frame.
    SystemLose* Lose(const LostRun& run) {
        SystemLose* lose = Create<SystemLose>(SystemLose::kTemplate);
        lose->InitParam(run.killsInStage, Layer(), run.heroesAtStart);
        harness->Step();
        return lose;
    }
    void ExpectRunEnded() {
        EXPECT_EQ(GameManager::stage, 0);
        EXPECT_EQ(GameManager::coinStage, 0);
        EXPECT_EQ(GameManager::killStage, 0);
        EXPECT_TRUE(GameManager::listHeroBattle.empty());
        EXPECT_EQ(GameManager::idBuffGamePlay, (std::array<int, 4>{}));
        EXPECT_EQ(GameManager::totalReplay, 0);
    }
    void ExpectRunOfStageStart(const LostRun& run, int replays) {
        EXPECT_EQ(GameManager::stage, run.stage);
        EXPECT_EQ(GameManager::coinStage, run.coins);
        EXPECT_EQ(GameManager::killStage, GameManager::KillsBeforeStage(run.stage));
        EXPECT_EQ(GameManager::listHeroBattle, run.heroesAtStart);
        EXPECT_EQ(GameManager::idBuffGamePlay, run.boosts);
        EXPECT_EQ(GameManager::totalReplay, replays);
    }
    // The screen is gone and the menu comes next (a scene change to the loading scene is pending).
    void ClickAndExpectLoading(const char* button) {
        ASSERT_TRUE(Click(button));
        harness->Step();
        EXPECT_EQ(Scene(), "Loading");
    }
};

TEST_F(SystemLoseTest, TheRunEndsAsTheScreenOpensWithItsCoinsBankedAndItsRecordsKept) {
    GameManager::totalCoin = 1000;
    GameManager::topKillStage = 100;
    GameManager::topCoinStage = 500;
    DataController::GetHeroByID(0)->bestKill = 12;
    MissionLog missions;
    LostRun run;
    Play(run);
    SystemLose* lose = Lose(run);

    ExpectRunEnded();
    EXPECT_EQ(GameManager::totalCoin, 1260);
    EXPECT_EQ(GameManager::topKillStage, 107);  // 90 + 17
    EXPECT_EQ(GameManager::topCoinStage, 500);
    EXPECT_EQ(DataController::GetHeroByID(0)->bestKill, 107);
    EXPECT_EQ(missions.sent, (std::vector<std::pair<int, int>>{{4, 1}, {9, 1}}));
    // The screen shows the run and the records as they were before it.
    EXPECT_EQ(lose->textCoin->text, "260");
    EXPECT_EQ(lose->textEnemiesDeath->text, "107");
    EXPECT_EQ(lose->textTopEnemiesDeath->text, "100");
    EXPECT_EQ(lose->textTopCoin->text, "500");
    EXPECT_EQ(lose->textGemReplay->text, "1");
    EXPECT_EQ(lose->textGem->text, "2");
}

TEST_F(SystemLoseTest, AReplayRestartsTheLostStageWithTheRunOfItsStart) {
    GameManager::totalCoin = 1000;
    GameManager::totalGem = 5;
    LostRun run;
    Play(run);
    Lose(run);
    ClickAndExpectLoading("OnclickReplay");
    ExpectRunOfStageStart(run, 1);
    EXPECT_EQ(GameManager::killStage, 90);  // 0 + 15 + 30 + 45: the lost stage's kills are dropped
    EXPECT_EQ(GameManager::totalCoin, 1000) << "the banking is undone";
    EXPECT_EQ(GameManager::totalGem, 4);
    EXPECT_EQ(GameManager::indexMain, 1);
    EXPECT_EQ(GameManager::topKillStage, 107) << "the records of the loss stay";
}

TEST_F(SystemLoseTest, WithTooFewGemsTheReplaySaysSoAndTheRunStaysEndedWithItsCoinsBanked) {
    GameManager::totalCoin = 1000;
    GameManager::totalGem = 1;
    LostRun run;
    run.replays = 1;  // the next replay costs 2
    Play(run);
    SystemLose* lose = Lose(run);
    ASSERT_TRUE(Click("OnclickReplay"));
    harness->Step();
    EXPECT_EQ(Scene(), kLayerScene) << "the screen stays";
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Not enough gems"}));
    EXPECT_EQ(GameManager::totalGem, 1);
    ExpectRunEnded();
    EXPECT_EQ(GameManager::totalCoin, 1260);
    ClickAndExpectLoading("OnclickBack");
    ExpectRunEnded();
    EXPECT_EQ(GameManager::totalCoin, 1260);
    (void)lose;
}

TEST_F(SystemLoseTest, ReplaysCostOneTwoFourInARunAndOneAgainInANewRun) {
    GameManager::totalGem = 100;
    LostRun run;
    Play(run);
    const int expected[] = {1, 2, 4, 6};
    for (int price : expected) {
        SCOPED_TRACE(price);
        SystemLose* lose = Lose(run);
        EXPECT_EQ(lose->priceReplay, price);
        const int gems = GameManager::totalGem;
        ClickAndExpectLoading("OnclickReplay");
        EXPECT_EQ(GameManager::totalGem, gems - price);
        ASSERT_TRUE(harness->LoadScene(kLayerScene));  // the replayed stage, lost again
        harness->Step();
        run.replays = GameManager::totalReplay;
        Play(run);
    }
    // The run ends for good; a new one starts at stage 0 and its first replay costs 1 again.
    Lose(run);
    ClickAndExpectLoading("OnclickBack");
    ASSERT_TRUE(harness->LoadScene(kLayerScene));
    harness->Step();
    LostRun fresh;
    fresh.stage = 0;
    fresh.replays = GameManager::totalReplay;
    Play(fresh);
    EXPECT_EQ(Lose(fresh)->priceReplay, 1);
}

TEST_F(SystemLoseTest, TheMenuOpensOnTheShopOrTheHeroesOrAsItWasWithTheRunEnded) {
    struct Case {
        const char* button;
        int indexMain;
    };
    for (const Case c : {Case{"OnclickSupport", 3}, Case{"OnclickHero", 2}, Case{"OnclickBack", 0}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(harness->LoadScene(kLayerScene));
        harness->Step();
        GameManager::indexMain = 0;
        LostRun run;
        Play(run);
        Lose(run);
        ClickAndExpectLoading(c.button);
        EXPECT_EQ(GameManager::indexMain, c.indexMain);
        EXPECT_EQ(GameManager::indexLoading, 0);
        ExpectRunEnded();
    }
}

TEST_F(SystemLoseTest, TheStoreHoldsTheEndedRunOnTheScreenAndTheRestoredRunAfterAReplay) {
    GameManager::totalCoin = 1000;
    GameManager::totalGem = 3;
    LostRun run;
    Play(run);
    Lose(run);
    // Killed here: the next start reads the run ended, its coins banked once.
    ReadStoreAsAfterRestart();
    ExpectRunEnded();
    EXPECT_EQ(GameManager::totalCoin, 1260);
    EXPECT_EQ(GameManager::totalGem, 3);
    EXPECT_EQ(GameManager::topKillStage, 107);

    // The screen is still open (the restart above only read the store): the replay is bought.
    GameManager::totalCoin = 1260;
    GameManager::totalGem = 3;
    ASSERT_TRUE(Click("OnclickReplay"));
    ReadStoreAsAfterRestart();
    ExpectRunOfStageStart(run, 1);
    EXPECT_EQ(GameManager::totalCoin, 1000);
    EXPECT_EQ(GameManager::totalGem, 2);
}

TEST_F(SystemLoseTest, ButtonsPressedTwiceActOnce) {
    GameManager::totalCoin = 1000;
    GameManager::totalGem = 10;
    LostRun run;
    Play(run);
    SystemLose* lose = Lose(run);
    lose->InitParam(run.killsInStage, Layer(), run.heroesAtStart);  // a second hand-over banks nothing
    EXPECT_EQ(GameManager::totalCoin, 1260);
    ASSERT_TRUE(Click("OnclickReplay"));
    lose->OnclickReplay();  // the second press of the same frame
    lose->OnclickBack();
    harness->Step();
    EXPECT_EQ(GameManager::totalGem, 9);
    EXPECT_EQ(GameManager::totalCoin, 1000);
    EXPECT_EQ(GameManager::listHeroBattle, run.heroesAtStart);
    EXPECT_EQ(GameManager::indexMain, 1);
}

TEST_F(SystemLoseTest, EveryThirdLossShowsAnInterstitial) {
    App::Init();
    harness->Step();
    ASSERT_NE(App::Ad, nullptr);
    const bool advert[] = {false, false, true, false, false, true};  // losses 4 … 9 of the counter
    for (size_t i = 0; i < std::size(advert); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(harness->LoadScene(kLayerScene));
        harness->Step();
        if (platform::GameObject* panel = platform::GameObject::Find("HouseAdvertPanel")) platform::Destroy(panel);
        LostRun run;
        Play(run);
        Lose(run);
        harness->Step();
        EXPECT_EQ(platform::GameObject::Find("HouseAdvertPanel") != nullptr, advert[i]);
    }
}

}  // namespace
