// The reward calendar: ready boxes collected in any order, each once, with their rewards; boxes
// not ready or already collected give nothing; the second day's hero when it is already there; the
// looks by state; the menu's badge; and the calendar that runs through once.
#include "MenuFixture.h"

#include "menus/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace menu_test;

namespace {

// Writes box states straight into GameManager::BonusDailyRewards, opens the calendar through the
// menu and compares the player's belongings before and after each collect. A box holds 0 while not
// ready, 1 when ready and 2 once collected, and only the step from 1 to 2 pays. The states have to
// be set before the menu opens, and the saved day is set to today beforehand so that opening it
// leaves them alone. Collecting is tried both through the button and by calling the window
// directly, since each has to refuse on its own.
class Daily : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        GameManager::_saveDay = MainController::TodayDayOfYear();  // the menu readies no box of its own
    }
    DailyRewards* OpenCalendar() {
        OpenMenu();
        Menu()->OnclickDailyReward();
        harness->Step(2);
        return Window();
    }
    static DailyRewards* Window() { return platform::Engine::Current().FindObjectOfType<DailyRewards>(); }
    // The button sits on the parent of the box's picture, so the lookup climbs one level from the
    // image.
    static bool Clickable(DailyRewards& w, int box) {
        return w.boxBonus[box]->transform().parent()->gameObject().GetComponent<platform::Button>()->interactable;
    }
    // Everything a box can give, compared as one value, so that a reward of the wrong kind fails a
    // check as surely as a wrong amount.
    struct Purse {
        int coins, gems, maxHeroes, hero9;
        bool operator==(const Purse&) const = default;
    };
    static Purse Now() {
        return {GameManager::totalCoin, GameManager::totalGem, GameManager::maxHeroBattle, GameManager::unlockHero[9]};
    }
};

TEST_F(Daily, ReadyBoxesAreCollectedInAnyOrderEachOnceWithTheirRewards) {
    GameManager::BonusDailyRewards = {1, 1, 1, 1, 1, 1, 1};
    GameManager::listHeroBattle = {1};
    const Purse start = Now();
    DailyRewards* w = OpenCalendar();
    ASSERT_NE(w, nullptr);
    struct Step {
        int box;
        int coins, gems, heroes;  // gained
    };
    // The order is mixed and begins with the last box, so no box may depend on an earlier one
    // having been collected. Together the steps give 1000 + 2500 + 5000 + 10000 = 18500 coins, 8 +
    // 5 + 3 = 16 gems and one hero, the totals checked after the loop.
    const Step steps[] = {{6, 10000, 8, 0}, {0, 1000, 0, 0}, {3, 2500, 0, 0}, {1, 0, 0, 1},
                          {5, 0, 5, 0},     {2, 0, 3, 0},    {4, 5000, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box);
        const Purse before = Now();
        ASSERT_TRUE(Click(fmt::format("OnclickCollect({})", s.box)));
        EXPECT_EQ(Now(), (Purse{before.coins + s.coins, before.gems + s.gems, before.maxHeroes + s.heroes,
                                s.heroes ? 1 : before.hero9}));
        EXPECT_EQ(GameManager::BonusDailyRewards[s.box], 2);
        if (s.heroes) EXPECT_EQ(Toasts(), std::vector<std::string>{"New hero: Helena!"});
        EXPECT_FALSE(Click(fmt::format("OnclickCollect({})", s.box))) << "a collected box takes no press";
        // This call goes past the disabled button and reaches the window's own check of the state.
        // Only coins are compared right after it; a second payment of gems or of the hero slot
        // would show in the totals at the end.
        w->OnclickCollect(s.box);
        EXPECT_EQ(Now().coins, before.coins + s.coins) << "nor gives anything a second time";
    }
    EXPECT_EQ(Now(), (Purse{start.coins + 18500, start.gems + 16, start.maxHeroes + 1, 1}));
    EXPECT_EQ(GameManager::listHeroBattle, std::vector<int>{1}) << "the new hero is not added to the run";
    EXPECT_EQ(w->checkNumberBox(), 7);
}

TEST_F(Daily, EachBoxShowsItsStateAndOnlyAReadyOneGivesAnything) {
    GameManager::BonusDailyRewards = {0, 2, 1, 0, 2, 1, 0};
    DailyRewards* w = OpenCalendar();
    for (int box = 0; box < DailyRewards::kDays; ++box) {
        SCOPED_TRACE(box);
        const int v = GameManager::BonusDailyRewards[box];
        // The pictures come in pairs, 0 and 1 for ordinary boxes and 2 and 3 for the big one. The
        // first of a pair means not ready; ready and collected boxes share the second, and grey
        // and the tick tell them apart.
        const int base = box == DailyRewards::kBigBox ? 2 : 0;
        EXPECT_EQ(w->boxBonus[box]->sprite, w->spriteBoxBonus[base + (v == 0 ? 0 : 1)]);
        EXPECT_EQ(w->boxBonus[box]->grey, v == 2);
        EXPECT_EQ(w->Ticked[box]->activeSelf(), v == 2);
        EXPECT_EQ(Clickable(*w, box), v == 1);
        EXPECT_EQ(w->textDay[box]->text, fmt::format("Day {}", box + 1));
        // A ready box would pay out, so only boxes in state 0 or 2 are tried here.
        if (v == 1) continue;
        const Purse before = Now();
        w->OnclickCollect(box);
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(GameManager::BonusDailyRewards[box], v);
    }
    const DailyRewards::Reward& big = DailyRewards::kRewards[DailyRewards::kBigBox];
    EXPECT_EQ(big.coins, 10000);
    EXPECT_EQ(big.gems, 8);
}

TEST_F(Daily, TheSecondBoxWithHeroNineAlreadyThereIsCollectedAndGivesNothingElse) {
    GameManager::BonusDailyRewards = {2, 1, 0, 0, 0, 0, 0};
    GameManager::unlockHero[9] = 1;
    GameManager::maxHeroBattle = 4;
    OpenCalendar();
    const Purse before = Now();
    ASSERT_TRUE(Click("OnclickCollect(1)"));
    EXPECT_EQ(GameManager::BonusDailyRewards[1], 2);
    // The hero slots stay at 4 as well: the extra slot comes with the hero and is not given when
    // he is already unlocked.
    EXPECT_EQ(Now(), before);
}

TEST_F(Daily, TheMenusBadgeShowsWhileABoxIsReady) {
    GameManager::BonusDailyRewards = {2, 1, 0, 0, 0, 0, 0};
    OpenCalendar();
    EXPECT_TRUE(Menu()->badgeDailyReward->activeSelf());
    ASSERT_TRUE(Click("OnclickCollect(1)"));
    harness->Step();
    EXPECT_FALSE(Menu()->badgeDailyReward->activeSelf());
    ASSERT_TRUE(Click("OnclickClose"));
    // The window stays alive while it slides out, so the test waits slightly longer than the slide
    // before expecting it to be gone.
    harness->StepSeconds(DailyRewards::kSlideOut + 0.05f);
    EXPECT_EQ(Window(), nullptr);
}

// Days go by after the seventh box has been reached: none becomes ready again, collected or not.
TEST_F(Daily, TheCalendarRunsThroughOnce) {
    for (const auto& start : {std::array<int, 7>{2, 2, 2, 2, 2, 2, 2}, std::array<int, 7>{2, 2, 2, 2, 2, 2, 1}}) {
        GameManager::BonusDailyRewards = start;
        OpenMenu();
        // The days cover a next day, a longer gap and the turn of the year from 366 to 1, where
        // the number falls instead of rising.
        for (int day : {40, 41, 200, 366, 1}) Menu()->RefreshNewDay(day);
        EXPECT_EQ(GameManager::BonusDailyRewards, start);
        // A seventh box left ready still counts as one to collect, so running through the calendar
        // does not take the reward away.
        EXPECT_EQ(Menu()->checkDailyReward(), start[6] == 1 ? 1 : 0);
    }
}

}  // namespace
