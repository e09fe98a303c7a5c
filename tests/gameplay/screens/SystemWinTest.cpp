// The win screen: what a won stage does to the run (kills, the stage, the highest stage, the run
// heroes' experience and levels, the hero it unlocks), the buttons, the adverts after wins, that
// the win is saved at once, and that a second win screen in the same stage changes nothing.
#include "ScreensFixture.h"

#include "core/DataController.h"
#include "core/HeroInfo.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/RateController.h"

#include <gtest/gtest.h>

using namespace screens_test;

namespace {

// Puts the run into a chosen state, lets a win screen run its first frame and reads the outcome
// from GameManager, the heroes and the screen's own widgets. That first frame settles the win, so
// whatever a test wants the win to see has to be set before it, while button presses count only
// after it. GameManager and the heroes are shared static state: tests that loop over cases set
// again the values they depend on and remove the old screen, or reload the scene, before the next
// case.
class SystemWinTest : public ScreensTest {
protected:
    // The win screen of `stage`, through its first frame.
    SystemWin* Win(int stage) {
        // The stage is set before the screen exists because settling reads it and moves it on:
        // after the step below, GameManager::stage is already the next stage, except at the last
        // one.
        GameManager::stage = stage;
        SystemWin* win = Create<SystemWin>(SystemWin::kTemplate);
        harness->Step();
        return win;
    }
    static HeroInfo& Hero(int id) { return *DataController::GetHeroByID(id); }
};

TEST_F(SystemWinTest, WinningStageZeroPaysTwoHeroesUnlocksTrentWhoJoinsAndAdvancesTheRun) {
    GameManager::listHeroBattle = {1, 2};
    GameManager::killStage = 0;
    GameManager::coinStage = 37;
    // Created before the win so that it is there when the settling frame sends its mission events.
    MissionLog missions;
    SystemWin* win = Win(0);

    EXPECT_EQ(Hero(1).exp, 20);
    EXPECT_EQ(Hero(2).exp, 20);
    EXPECT_EQ(Hero(0).exp, 0) << "the leader is not a run hero and earns nothing here";
    EXPECT_EQ(GameManager::killStage, 15);
    EXPECT_EQ(GameManager::unlockHero[3], 1);
    EXPECT_EQ(GameManager::maxHeroBattle, 4);
    // The unlocked hero's id is the stage plus three, so stage 0 brings hero 3. He is appended
    // behind the heroes already in the run, and only after they were paid, as his zero experience
    // below shows.
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Hero(3).exp, 0) << "the hero who joins earns nothing from the win that brought him";
    EXPECT_EQ(GameManager::stage, 1);
    EXPECT_EQ(GameManager::key_stage, 1);
    EXPECT_EQ(missions.sent, (std::vector<std::pair<int, int>>{{5, 1}, {9, 1}}));

    EXPECT_EQ(win->textCountEnemies->text, "15");
    EXPECT_EQ(win->textBonusCoin->text, "x37");
    EXPECT_EQ(win->textBonusExp->text, "x20");
    ASSERT_TRUE(Active(win->newHero));
    EXPECT_EQ(win->textNewHero->Shown(), "Trent");
    EXPECT_EQ(win->skeletonNewHero->AnimationName(), "idle");
}

TEST_F(SystemWinTest, ANewHeroOnlyForTheFirstWinOfStagesZeroToFive) {
    struct Case {
        int stage;
        bool alreadyUnlocked;
        int newHero;  // -1: none
    };
    // Stage 3 brings hero 6 and stage 5 hero 8, the last one. Stage 0 brings nobody here because
    // hero 3 is marked as unlocked beforehand, and stages 6 and 12 have no hero to give.
    const Case cases[] = {{0, true, -1}, {3, false, 6}, {5, false, 8}, {6, false, -1}, {12, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Without the reset, the hero who joined in one case would still be in the run list in the
        // next, and the one-element lists expected below would not match.
        GameManager::ResetToDefaults();
        GameManager::tutorial = GameManager::kTutorialDone;
        if (c.alreadyUnlocked) GameManager::unlockHero[static_cast<size_t>(c.stage + 3)] = 1;
        const int maxHeroes = GameManager::maxHeroBattle;
        SystemWin* win = Win(c.stage);
        EXPECT_EQ(Active(win->newHero), c.newHero >= 0);
        EXPECT_EQ(GameManager::maxHeroBattle, maxHeroes + (c.newHero >= 0 ? 1 : 0));
        EXPECT_EQ(GameManager::listHeroBattle, c.newHero >= 0 ? std::vector<int>{c.newHero} : std::vector<int>{});
        // The old screen must be gone before the next case creates its own, since a win screen
        // that finds another one in the same stage removes itself without settling.
        platform::Destroy(&win->gameObject());
        harness->Step();
    }
}

TEST_F(SystemWinTest, TheLastStagesAdvanceNoFurtherAndShowNoNextButton) {
    struct Case {
        int stage, keyStage;
        int stageAfter, keyStageAfter;
        bool next;
    };
    // The third row advances to stage 15 and still shows no next button, so the button depends on
    // the stage reached and not on whether the win moved the run on. The highest stage follows
    // only when the run passes it: 13 becomes 14, while winning stage 7 leaves 12 as it is.
    const Case cases[] = {
        {7, 12, 8, 12, true},    // an earlier stage leaves the highest stage reached alone
        {13, 13, 14, 14, true},
        {14, 14, 15, 15, false},
        {15, 15, 15, 15, false},  // the last stage does not advance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        GameManager::key_stage = c.keyStage;
        SystemWin* win = Win(c.stage);
        EXPECT_EQ(GameManager::stage, c.stageAfter);
        EXPECT_EQ(GameManager::key_stage, c.keyStageAfter);
        EXPECT_EQ(Active(win->btnNext), c.next);
        EXPECT_TRUE(Active(win->btnBack));
        platform::Destroy(&win->gameObject());
        harness->Step();
    }
}

TEST_F(SystemWinTest, ExperienceRaisesSeveralLevelsAtOnceAndKeepsTheSurplus) {
    struct Case {
        int level, exp, stage;
        int levelAfter, expAfter;
    };
    // A win pays 20 × (stage + 1) experience: 20 at stage 0, 200 at stage 9, 320 at stage 15. The
    // price of each level is then taken off in turn, 25 to leave level 1, 55 for level 2, 86 for
    // level 3, until the rest is below the next price. Level 50 is the top, and its stored
    // experience stays untouched.
    const Case cases[] = {
        {1, 4, 0, 1, 24},       // 24 < 25: no level
        {1, 5, 0, 2, 0},        // exactly the threshold
        {1, 70, 0, 3, 10},      // 90 → −25 → −55: two levels, 10 left
        {2, 50, 9, 4, 109},     // 250 → −55 → −86: two levels, 109 < 140 left
        {49, 0, 15, 49, 320},   // far from the next threshold
        {50, 7, 15, 50, 7},     // level 50 earns nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", exp " << c.exp << ", stage " << c.stage);
        GameManager::ResetToDefaults();
        GameManager::tutorial = GameManager::kTutorialDone;
        GameManager::unlockHero.fill(1);  // no new hero to join
        GameManager::listHeroBattle = {4};
        Hero(4).level = c.level;
        Hero(4).exp = c.exp;
        SystemWin* win = Win(c.stage);
        EXPECT_EQ(Hero(4).level, c.levelAfter);
        EXPECT_EQ(Hero(4).exp, c.expAfter);
        platform::Destroy(&win->gameObject());
        harness->Step();
    }
}

TEST_F(SystemWinTest, ASecondWinScreenInTheSameStageSettlesNothing) {
    GameManager::listHeroBattle = {1};
    SystemWin* first = Win(2);
    SystemWin* second = Create<SystemWin>(SystemWin::kTemplate);
    // The reference turns false once the object is destroyed. The plain pointer `second` must not
    // be used after the step below, because the screen it points to is gone by then.
    platform::Ref<platform::GameObject> secondObject = &second->gameObject();
    harness->Step();
    EXPECT_TRUE(first->settled());
    EXPECT_FALSE(secondObject) << "the second screen removes itself";
    // The first screen has already moved the run to stage 3, so a second settling would count as a
    // win of that stage. It would leave the run at stage 4 and pay hero 1 another 80 experience:
    // 35 + 80 − 55 = 60 at level 3.
    EXPECT_EQ(GameManager::stage, 3);
    EXPECT_EQ(GameManager::killStage, 45);
    EXPECT_EQ(Hero(1).level, 2);  // 60 once: 25 to leave level 1, 35 left
    EXPECT_EQ(Hero(1).exp, 35);
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 5}));
}

TEST_F(SystemWinTest, TheWinIsSavedBeforeAnyButtonIsPressed) {
    GameManager::listHeroBattle = {1, 2};
    GameManager::coinStage = 80;
    // No button is pressed and no further frame is stepped before the store is read back, so the
    // save has to happen within the frame that settles the win.
    Win(0);
    ReadStoreAsAfterRestart();
    EXPECT_EQ(GameManager::stage, 1);
    EXPECT_EQ(GameManager::killStage, 15);
    EXPECT_EQ(GameManager::coinStage, 80);
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GameManager::unlockHero[3], 1);
    EXPECT_EQ(DataController::GetHeroByID(1)->exp, 20);
}

TEST_F(SystemWinTest, TheStarsPopInOneAfterAnother) {
    SystemWin* win = Win(0);
    ASSERT_EQ(win->StarsAll.size(), 3u);
    auto scale = [&](int i) { return win->StarsAll[static_cast<size_t>(i)]->transform().localScale().x; };
    // At a tenth of a second the first star is growing while the third is still at scale zero,
    // which tells a staggered start from three stars popping in together. After 1.2 seconds more,
    // all three must rest at full size.
    harness->StepSeconds(0.1f);
    EXPECT_GT(scale(0), 0.f);
    EXPECT_EQ(scale(2), 0.f);
    harness->StepSeconds(1.2f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1.f) << i;
}

TEST_F(SystemWinTest, NextOpensTheStageWindowOfTheNextStageAndBackOpensTheMenu) {
    struct Case {
        const char* button;
        int indexMain;
    };
    for (const Case c : {Case{"OnclickNext", 1}, Case{"OnclickBack", 0}}) {
        SCOPED_TRACE(c.button);
        // Next leaves indexMain at 1, so it is cleared for each case; otherwise the back button's
        // expected 0 would fail on the value left by the case before. The scene is reloaded too,
        // because the previous press led to "Loading".
        GameManager::indexMain = 0;
        ASSERT_TRUE(harness->LoadScene(kLayerScene));
        harness->Step();
        Win(4);
        ASSERT_TRUE(Click(c.button));
        harness->Step();
        EXPECT_EQ(Scene(), "Loading");
        EXPECT_EQ(GameManager::indexLoading, 0);
        EXPECT_EQ(GameManager::indexMain, c.indexMain);
        // Both buttons leave the run at stage 5: the win has advanced it already, and the button
        // only chooses what the menu opens with.
        EXPECT_EQ(GameManager::stage, 5);
        GameManager::stage = 4;
    }
}

TEST_F(SystemWinTest, APressInTheScreensFirstFrameWaitsForTheWinToBeSettled) {
    GameManager::stage = 4;
    Create<SystemWin>(SystemWin::kTemplate);
    // The click finds its button and reports success, yet the scene is unchanged after the step.
    // That same step settles the win and moves stage 4 to 5; only the second press, made
    // afterwards, leaves the screen.
    ASSERT_TRUE(Click("OnclickNext"));  // the screen is up, its start has not run
    harness->Step();
    EXPECT_EQ(Scene(), kLayerScene);
    EXPECT_EQ(GameManager::stage, 5) << "settled once, not advanced by the press and then again";
    ASSERT_TRUE(Click("OnclickNext"));
    harness->Step();
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(GameManager::stage, 5);
}

TEST_F(SystemWinTest, AdvertsFollowTheWinCountAndThePromptComesWhenDue) {
    App::Init();
    // The advert and rating services are checked for only after a frame has run following
    // App::Init().
    harness->Step();
    ASSERT_NE(App::Ad, nullptr);
    ASSERT_NE(App::Rate, nullptr);
    struct Case {
        int countBefore;
        bool refused;
        bool advert, prompt;
    };
    // The last two rows reach the same count of 5 and differ only in the refusal, which shows that
    // a refused prompt is not replaced by an advert. The count goes up by one in all four cases,
    // whether or not something is shown.
    const Case cases[] = {
        {2, false, false, false},  // the first win after the start (3)
        {3, false, true, false},   // 4: an interstitial
        {4, false, false, true},   // 5: the rating prompt instead
        {4, true, false, false},   // 5, prompt refused in this process: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore + 1);
        ASSERT_TRUE(harness->LoadScene(kLayerScene));
        harness->Step();
        for (const char* panel : {"HouseAdvertPanel", "RatingPanel"})  // the services' panels outlive scenes
            if (platform::GameObject* open = platform::GameObject::Find(panel)) platform::Destroy(open);
        App::Ad->TimesLevelCompleteToShowInterstitialAd = c.countBefore;
        App::Rate->Refuse = c.refused ? 1 : 0;
        Win(1);
        harness->Step(2);
        EXPECT_EQ(App::Ad->TimesLevelCompleteToShowInterstitialAd, c.countBefore + 1);
        EXPECT_EQ(platform::GameObject::Find("HouseAdvertPanel") != nullptr, c.advert);
        EXPECT_EQ(platform::GameObject::Find("RatingPanel") != nullptr, c.prompt);
    }
}

}  // namespace
