// The main menu: the first panel by indexMain, the tutorial's start, the tabs' looks, one panel at
// a time, the "+" buttons, the daily reward by day of the year, the missions the menu counts, the
// quest tab's red point, the social page's two links, the reward-icon flight and the panels' column
// at every window shape.
#include "MenuFixture.h"

#include "core/DataController.h"
#include "menus/MenuWidgets.h"
#include "menus/ResourcesFly.h"
#include "services/App.h"
#include "menus/TutorialUIController.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

using namespace menu_test;

namespace {

class MainMenu : public MenuTest {};

// Searches the stored missions on each call and gives null when the id has no record.
MissionMain* Mission(int id) { return DataController::GetMissionMainByID(id); }

}  // namespace

// The value is used once: the menu reads it on opening, picks the panel and its layer, and sets it
// back to 0, so a later opening falls back to the hero panel.
TEST_F(MainMenu, IndexMainChoosesTheFirstScreenAndIsResetToZero) {
    struct Case {
        int indexMain;
        std::vector<std::string> mid, high;
        bool addShown;
    };
    // 0 and 2 both lead to the hero panel, while the stage window goes to the upper layer and
    // leaves the middle empty. 7 stands for a value with no screen: nothing opens, yet the menu
    // still works and resets it.
    const Case cases[] = {
        {0, {"systemHero"}, {}, true},
        {1, {}, {"windowStage"}, true},
        {2, {"systemHero"}, {}, true},
        {3, {"systemShop"}, {}, false},
        {7, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indexMain);
        // Has to be written before OpenMenu, as the choice is made while the menu starts.
        GameManager::indexMain = c.indexMain;
        OpenMenu();
        MainController* menu = Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Children(menu->pointMid), c.mid);
        EXPECT_EQ(Children(menu->pointHigh), c.high);
        EXPECT_EQ(GameManager::indexMain, 0);
        for (auto& add : menu->btnAdd) EXPECT_EQ(add->activeSelf(), c.addShown);
    }
}

TEST_F(MainMenu, TheMenuTutorialOpensNoPanelAndPointsAtItsTab) {
    for (int step : {GameManager::kTutorialMenuHeroes, GameManager::kTutorialMenuBattle}) {
        SCOPED_TRACE(step);
        GameManager::tutorial = step;
        // 1 would normally open the stage window. It is set to show that the tutorial wins over
        // it, and that the value is still reset though no panel was opened from it.
        GameManager::indexMain = 1;
        OpenMenu();
        MainController* menu = Menu();
        EXPECT_TRUE(Children(menu->pointMid).empty());
        EXPECT_EQ(Children(menu->pointHigh), std::vector<std::string>{"TutorialUI"});
        EXPECT_EQ(GameManager::indexMain, 0);
        // Child 0 is certain to be the tutorial, as the layer was just found to hold that one
        // child.
        auto* hand = menu->pointHigh->transform().GetChild(0)->gameObject().GetComponent<TutorialUIController>();
        const int tab = step == GameManager::kTutorialMenuHeroes ? MainController::kTabHero : MainController::kTabFight;
        EXPECT_EQ(hand->picture(), step == GameManager::kTutorialMenuHeroes ? TutorialUIController::kHeroTab
                                                                            : TutorialUIController::kFightTab);
        auto* layer = menu->pointHigh->GetComponent<platform::RectTransform>();
        platform::Vector2 at = hand->GetComponent<platform::RectTransform>()->anchoredPosition;
        // The tab and the hand hang under different parents, so their anchored positions can't be
        // compared directly. The tab's place is first converted into the layer's coordinates, then
        // matched within half a unit.
        platform::Vector2 tabAt =
            ResourcesFly::PositionIn(*menu->btnOn[tab]->GetComponent<platform::RectTransform>(), *layer);
        EXPECT_NEAR(at.x, tabAt.x, 0.5f);
        EXPECT_NEAR(at.y, tabAt.y, 0.5f);
    }
}

TEST_F(MainMenu, ASecondTabReplacesThePanelAndOnlyTheShopHidesThePlusButtons) {
    OpenMenu();
    MainController* menu = Menu();
    struct Press {
        void (MainController::*tab)();
        const char* panel;
        int selected;
        bool addShown;
    };
    // The presses run in one menu, each replacing the panel of the one before. The shop is
    // followed both times by another panel, which shows that the "+" buttons come back after being
    // hidden. The gem "+" counts as the shop tab.
    const Press presses[] = {
        {&MainController::OnclickQuest, "systemMission", MainController::kTabQuest, true},
        {&MainController::OnclickShop, "systemShop", MainController::kTabShop, false},
        {&MainController::OnclickSetting, "setting", MainController::kTabSetting, true},
        {&MainController::OnclickAddGem, "systemShop", MainController::kTabShop, false},
        {&MainController::OnclickHero, "systemHero", MainController::kTabHero, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.panel);
        (menu->*p.tab)();
        harness->Step();
        // Exactly one child is expected, so an old panel that is still in the layer after this
        // frame fails the test just as a wrong one does.
        EXPECT_EQ(Children(menu->pointMid), std::vector<std::string>{p.panel});
        EXPECT_EQ(menu->selectedTab(), p.selected);
        for (auto& add : menu->btnAdd) EXPECT_EQ(add->activeSelf(), p.addShown);
    }
    // Closing a panel (the hero panel slides out first) leaves no tab selected and every "+" shown.
    ASSERT_TRUE(Click("OnclickBack"));
    // Gives the hero panel the frames it needs to slide out; the tab and the "+" buttons are
    // checked once it is gone.
    harness->Step(30);
    EXPECT_TRUE(Children(menu->pointMid).empty());
    EXPECT_EQ(menu->selectedTab(), MainController::kTabNone);
    for (auto& add : menu->btnAdd) EXPECT_TRUE(add->activeSelf());
    EXPECT_EQ(menu->selectedTab(), MainController::kTabNone);
}

TEST_F(MainMenu, TheTabBarGivesTheSelectedTabItsWidthAndEveryTabOneLookAtATime) {
    OpenMenu();
    MainController* menu = Menu();
    // Starts at kTabNone, so the bar without a selection is checked along with each tab in turn.
    for (int selected = MainController::kTabNone; selected < MainController::kTabCount; ++selected) {
        SCOPED_TRACE(selected);
        menu->ShowHideBtnAll(selected);
        // Running left edge of the row. Each tab must begin where the previous one ends, so with
        // tab 1 selected, tab 2 is expected at kTabOther + kTabSelected.
        float x = 0.f;
        for (int i = 0; i < MainController::kTabCount; ++i) {
            const float width = selected == MainController::kTabNone ? MainController::kTabNoneSelected
                                : i == selected                      ? MainController::kTabSelected
                                                                     : MainController::kTabOther;
            EXPECT_EQ(menu->btnOn[i]->activeSelf(), i == selected);
            EXPECT_EQ(menu->btnOFF[i]->activeSelf(), i != selected);
            EXPECT_FLOAT_EQ(menu->rect[i]->sizeDelta.x, width);
            EXPECT_FLOAT_EQ(menu->rect[i]->anchoredPosition.x, x);
            // The picture for an unselected tab has no wide form: while any tab is selected it has
            // the narrow width, even on the selected tab, where it is hidden.
            const float offWidth =
                selected == MainController::kTabNone ? MainController::kTabNoneSelected : MainController::kTabOther;
            EXPECT_FLOAT_EQ(menu->imageOFF[i]->sizeDelta.x, offWidth);
            EXPECT_FLOAT_EQ(menu->imageOFF[i]->sizeDelta.y, MainController::kTabHeight);
            x += width;
        }
        EXPECT_LE(x, platform::Canvas::kReference.x) << "the row fits the reference width";
    }
}

// The check is whether the day differs, not whether it is later. Any difference turns the first 0
// in the list into a 1, one entry however many days have passed, and then stores today.
TEST_F(MainMenu, ADayOfTheYearOtherThanTheLastSeenReadiesOneDailyReward) {
    OpenMenu();
    MainController* menu = Menu();
    using Rewards = std::array<int, GameManager::kDailyRewards>;
    struct Case {
        const char* what;
        int saveDay, today;
        Rewards before, after;
    };
    // Going from day 10 to day 40 readies one reward, not thirty, and going back from 120 to 119
    // readies one as well. In the last row no 0 is left, so the list stays as it is, but the saved
    // day still moves from 365 to 1.
    const Case cases[] = {
        {"the same day (also a year later)", 120, 120, {2, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}},
        {"the next day", 120, 121, {2, 0, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0, 0}},
        {"a day back", 120, 119, {2, 1, 0, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 0, 0}},
        {"a month away: still one", 10, 40, {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
        {"nothing left to ready", 365, 1, {2, 2, 2, 2, 2, 2, 1}, {2, 2, 2, 2, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameManager::_saveDay = c.saveDay;
        GameManager::BonusDailyRewards = c.before;
        // The day is passed in, so these rows don't depend on the date on which the test runs.
        menu->RefreshNewDay(c.today);
        EXPECT_EQ(GameManager::BonusDailyRewards, c.after);
        EXPECT_EQ(GameManager::_saveDay, c.today);
    }
    // At start the menu compares with today's date.
    GameManager::_saveDay = MainController::TodayDayOfYear() % 366 + 1;
    // The saved day set just before is sure to differ from today and stays within 1 to 366: day
    // 120 gives 121, and day 366 wraps to 1. With the list cleared, entry 0 is the one that must
    // become ready.
    GameManager::BonusDailyRewards = {};
    OpenMenu();
    EXPECT_EQ(GameManager::BonusDailyRewards[0], 1);
    EXPECT_EQ(GameManager::_saveDay, MainController::TodayDayOfYear());
}

TEST_F(MainMenu, TheMenuCountsItsMissionsAndMissionOneNeverGoesDown) {
    // The only trace of this level is mission 0, which must come out at 12.
    DataController::GetHeroByID(4)->level = 12;
    DataController::GetHeroByID(1)->quality = 3;
    DataController::GetHeroByID(7)->quality = 3;
    GameManager::key_stage = 6;
    GameManager::unlockHero = {};
    GameManager::unlockHero[0] = GameManager::unlockHero[1] = 1;  // fewer than before
    // The old counters are set above what the menu will find, to tell the two kinds apart.
    // Missions 0 and 10 are overwritten downwards, 40 to 12 and 99 to 6, while mission 1 keeps its
    // 5 although only two heroes are unlocked.
    Mission(0)->progress = 40;
    Mission(1)->progress = 5;
    Mission(2)->progress = 9;
    Mission(10)->progress = 99;
    // A mission without a record is skipped.
    std::erase_if(DataController::ListMissionSystem, [](const MissionMain& m) { return m.idMission == 2; });
    // Runs after the record of mission 2 was removed, so the count must get past a missing record
    // and still reach mission 10.
    OpenMenu();
    EXPECT_EQ(Mission(0)->progress, 12);
    EXPECT_EQ(Mission(1)->progress, 5);
    EXPECT_EQ(Mission(2), nullptr);
    EXPECT_EQ(Mission(10)->progress, 6);
    GameManager::unlockHero.fill(1);
    // Mission 1 can still rise: with every slot unlocked the count exceeds the stored 5 and
    // replaces it.
    Menu()->SetMission();
    EXPECT_EQ(Mission(1)->progress, GameManager::kHeroSlots);
}

TEST_F(MainMenu, TheRedPointShowsExactlyWhenAStarIsReadyToClaim) {
    OpenMenu();
    MainController* menu = Menu();
    // Collects the rows of one mission in table order, one row per star, so rows[0] holds the
    // target of the first star and the size is the number of stars.
    auto rowsOf = [](int id) {
        std::vector<DataMission> rows;
        for (const DataMission& d : CSVReader::dataMission)
            if (d.id == id) rows.push_back(d);
        return rows;
    };
    // Clears every mission first, as a single claimable star anywhere would light the point and
    // hide what mission 3 does.
    for (MissionMain& m : DataController::ListMissionSystem) m.progress = 0;
    menu->SetPointRed();
    EXPECT_FALSE(menu->pointRed->activeSelf());

    MissionMain* m = Mission(3);
    std::vector<DataMission> rows = rowsOf(3);
    ASSERT_FALSE(rows.empty());
    m->starMission = 0;
    // Progress equal to the target is already enough; the point doesn't wait for one more.
    m->progress = rows[0].maxprogress;
    menu->SetPointRed();
    EXPECT_TRUE(menu->pointRed->activeSelf());
    // Every star of it claimed: nothing left, however high the counter.
    m->starMission = static_cast<int>(rows.size());
    // starMission now equals the number of rows, one past the last star's index. There is no
    // target left to compare with, so even a million must not light the point.
    m->progress = 1000000;
    menu->SetPointRed();
    EXPECT_FALSE(menu->pointRed->activeSelf());
}

TEST_F(MainMenu, TheSocialButtonOpensTheWebPageWhenNoAppTookOver) {
    OpenMenu();
    MainController* menu = Menu();
    // The desktop has no social app: only the web page opens.
    ASSERT_TRUE(Click("OnclickGiftCode"));
    // Reads the record of opened links. Comparing the whole list also shows that nothing else was
    // opened along the way.
    EXPECT_EQ(platform::Device::OpenedUrls(), std::vector<std::string>{menu->socialWebLink});
    // An app link that opened and did not take the game out of play: the web page follows too.
    platform::Device::ResetOverrides();  // forgets the links opened so far
    // The reset also dropped the setting that links are only recorded, so it is put back before
    // the next press.
    platform::Device::Override({.systemLanguage = "English", .recordUrlsOnly = true});
    menu->socialAppLink = "https://app.example/page";
    ASSERT_TRUE(Click("OnclickGiftCode"));
    // The order matters: the app link is tried first and the web page follows, because the game is
    // still in play after it.
    EXPECT_EQ(platform::Device::OpenedUrls(),
              (std::vector<std::string>{"https://app.example/page", menu->socialWebLink}));
}

TEST_F(MainMenu, TheRateButtonOpensTheStorePageThroughTheRatingService) {
    OpenMenu();
    // Pressed before App::Init on purpose: the button has to cope with the service not being
    // there.
    EXPECT_TRUE(Click("OnClickRate")) << "without the service it only says so";
    App::Init();
    harness->Step();
    ASSERT_NE(App::Rate, nullptr);
    ASSERT_TRUE(Click("OnClickRate"));
    // One link in total after two presses, so the press without the service opened none.
    ASSERT_EQ(platform::Device::OpenedUrls().size(), 1u);
}

TEST_F(MainMenu, FiveRewardIconsFlyToTheirCounterAndAreGoneWhenTheyArrive) {
    OpenMenu();
    MainController* menu = Menu();
    menu->MakeCoinFly(*menu->rect[MainController::kTabQuest], MainController::kRewardGem);
    // Counts the icons in the upper layer that are still alive; a destroyed one may stay among the
    // children for a while and must not be counted.
    auto flying = [&] {
        int n = 0;
        for (platform::Transform* child : menu->pointHigh->transform().children())
            n += child->gameObject().alive() && child->gameObject().GetComponent<ResourcesFly>() != nullptr;
        return n;
    };
    int most = 0;
    // Steps until five icons are in the air at once, for at most 60 frames, and keeps the highest
    // number seen. The icons therefore don't have to appear in the same frame.
    harness->StepUntil(
        [&] {
            most = std::max(most, flying());
            return most == 5;
        },
        60);
    EXPECT_EQ(most, 5);
    // The wait ends as soon as the layer holds no live icon; if one is still there after 240
    // frames, the result is false and the test fails.
    EXPECT_TRUE(harness->StepUntil([&] { return flying() == 0; }, 240)) << "every icon arrives and goes";
}

TEST_F(MainMenu, EveryPressOfTheMenuClicksOnce) {
    OpenMenu();
    // The list of played clips keeps growing over the test, so each press is judged by the
    // difference before and after it. A handler that plays the sound a second time would give 2.
    auto clicks = [] {
        const auto& played = platform::AudioDevice::PlayedClips();
        return std::count(played.begin(), played.end(), "button");
    };
    // The order is part of the test, as a press can only find a button that the earlier ones left
    // on screen. OnclickHero stands before OnclickAddGem because the shop hides the "+" buttons.
    for (const char* button : {"OnclickQuest", "OnclickHero", "OnclickShop", "OnclickSetting", "OnclickAddCoin",
                               "OnclickHero", "OnclickAddGem", "OnclickDailyReward", "OnclickClose", "OnClickRate"}) {
        SCOPED_TRACE(button);
        const auto before = clicks();
        ASSERT_TRUE(Click(button));
        harness->Step();
        EXPECT_EQ(clicks(), before + 1);
    }
}

// Every tab's panel is the column a portrait phone shows, centred, whatever the window's shape: a
// landscape window widens the canvas, never the panel (no wide empty frame round its content).
TEST_F(MainMenu, EveryTabsPanelIsAPhonesColumnCentredAtEveryWindowShape) {
    // One portrait window and three landscape ones. The last two have the same proportions at
    // different sizes, so a panel measured in pixels instead of canvas units would show up.
    const platform::ScreenFacts shapes[] = {
        {.width = 540, .height = 960}, {.width = 800, .height = 600},
        {.width = 1280, .height = 720}, {.width = 1920, .height = 1080},
    };
    const std::pair<void (MainController::*)(), const char*> tabs[] = {
        {&MainController::OnclickHero, "systemHero"},
        {&MainController::OnclickQuest, "systemMission"},
        {&MainController::OnclickShop, "systemShop"},
        {&MainController::OnclickSetting, "setting"},
    };
    for (const platform::ScreenFacts& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        // Set before the menu opens, so that the canvas read below and the panels are laid out for
        // this window.
        platform::Screen::Override(shape);
        OpenMenu();
        const platform::RectF canvas = platform::Canvas::Rect();
        for (const auto& [tab, name] : tabs) {
            SCOPED_TRACE(name);
            (Menu()->*tab)();
            harness->StepSeconds(1.f);  // slid in
            auto* panel = harness->engine().FindObject(name, false);
            ASSERT_NE(panel, nullptr);
            // The board is measured, not the panel's root object, since the board is the visible
            // column.
            platform::Transform* board = panel->transform().Find("board");
            ASSERT_NE(board, nullptr);
            const platform::RectF r = board->gameObject().GetComponent<platform::RectTransform>()->CanvasRect();
            // The board has its full width unless the canvas is too narrow; then it gives up 60
            // units, 30 on each side as it is centred. A canvas 700 wide would allow at most 640.
            EXPECT_NEAR(r.w, std::min(menu_ui::kPanelBoardWidth, canvas.w - 60.f), 0.5f);
            EXPECT_NEAR(r.x + r.w * 0.5f, canvas.x + canvas.w * 0.5f, 0.5f) << "centred";
        }
        // Puts the real window facts back after each shape, so that neither the next round nor
        // another test inherits this one.
        platform::Screen::ResetOverrides();
    }
}
