// The pre-battle window: which panel it opens on, the map and lap, the skip, the random hero and
// the boosts with their price, refusals and toasts, and the stage board's locked stages.
#include "MenuFixture.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "menus/CurrencyManager.h"
#include "menus/HeroAdd.h"
#include "menus/StageController.h"
#include "menus/SystemFightController.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/Random.h"

#include <algorithm>

using namespace menu_test;

namespace {

// Records the mission counters sent on the bus.
class MissionSpy : public platform::Component {
public:
    // The first number is the mission and the second the amount, in the order the events arrived.
    std::vector<std::pair<int, int>> sent;
    // Registered and removed with the same object and method, so the bus does not call a destroyed
    // spy.
    void Awake() override { EventManager::RegisterListener(Events::MissionSystem, this, &MissionSpy::OnMission); }
    void OnDestroy() override { EventManager::RemoveListener(Events::MissionSystem, this, &MissionSpy::OnMission); }
    // A value that is no integer is kept as -1, so a wrong event makes a comparison fail instead
    // of vanishing.
    void OnMission(EventParam p) { sent.emplace_back(p.data.asInt().value_or(-1), p.data2.asInt().value_or(-1)); }
};

class PreBattle : public MenuTest {
protected:
    // A run in progress: leader 0 and heroes 1, 2 with five heroes unlocked.
    void RunInProgress() {
        // Cleared first, so that just heroes 0 to 4 are unlocked whatever the test did before.
        // With leader 0 and heroes 1 and 2, three of five places are taken, and 3 and 4 are left
        // to draw from.
        GameManager::unlockHero = {};
        for (int id : {0, 1, 2, 3, 4}) GameManager::unlockHero[id] = 1;
        GameManager::maxHeroBattle = 5;
        GameManager::idHeroLeader = 0;
        GameManager::listHeroBattle = {1, 2};
    }
    // Reads the heroes shown from the row's direct children, in their order, passing over children
    // without a HeroAdd.
    std::vector<int> Portraits(WindowStage& w) {
        std::vector<int> ids;
        for (platform::Transform* child : w.contentHeroAdd->transform().children())
            if (auto* hero = child->gameObject().GetComponent<HeroAdd>()) ids.push_back(hero->idHero);
        return ids;
    }
};

}  // namespace

TEST_F(PreBattle, ANewRunOpensOnTheLeaderPickARunInProgressOnTheStageWithItsHeroes) {
    WindowStage* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->PickLeader->activeSelf());
    EXPECT_FALSE(w->InfoStage->activeSelf());
    ASSERT_TRUE(Click("OnclickContinue"));
    EXPECT_FALSE(w->PickLeader->activeSelf());
    EXPECT_TRUE(w->InfoStage->activeSelf());

    // The state is set before the window opens, as the choice between the two panels is made on
    // opening.
    RunInProgress();
    w = OpenWindow();
    EXPECT_FALSE(w->PickLeader->activeSelf());
    EXPECT_TRUE(w->InfoStage->activeSelf());
    EXPECT_EQ(Portraits(*w), (std::vector<int>{1, 2}));
    // The pool for a random hero: the unlocked 0 to 4 without the leader 0 and without 1 and 2,
    // who are already in the run.
    EXPECT_EQ(w->listHeroBattleFake, (std::vector<int>{3, 4}));
    // The leader counts as one of the chain, so two listed heroes read as 3.
    EXPECT_EQ(w->textNumberHero->text, "3/5");
}

TEST_F(PreBattle, TheMapNameAndLapFollowTheStage) {
    struct Case {
        int stage;
        const char* text;
        const char* map;
    };
    // Five maps repeat, and the number is the lap, counted from 1. Stage 7 is 5 + 2, the third map
    // on lap 2; stage 15 is 3 * 5 + 0, the first map on lap 4.
    const Case cases[] = {{0, "Forest 1", "Forest"},
                          {4, "Palace 1", "Palace"},
                          {5, "Forest 2", "Forest"},
                          {7, "Arena 2", "Arena"},
                          {15, "Forest 4", "Forest"}};
    RunInProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Both are set, so that the stage shown is also the highest reached and does not lie
        // beyond it.
        GameManager::stage = GameManager::key_stage = c.stage;
        WindowStage* w = OpenWindow();
        EXPECT_EQ(w->textNameMap->text, c.text);
        // The picture depends on the map alone: the laps "Forest 1", "Forest 2" and "Forest 4"
        // share one sprite.
        EXPECT_EQ(w->ImageMap->sprite, std::string(WindowStage::kMapArt) + c.map);
    }
}

TEST_F(PreBattle, SkippingCostsAGemAddsOneHeroWhileThereIsRoomAndHidesAtTheHighestStage) {
    RunInProgress();
    // Two skips lie between stage 1 and the highest stage 3, and the chain has two free places, so
    // both run out on the second press.
    GameManager::stage = 1;
    GameManager::key_stage = 3;
    GameManager::totalGem = 5;
    WindowStage* w = OpenWindow();
    EXPECT_TRUE(w->buttonBuyNextStage->activeSelf());
    ASSERT_TRUE(Click("OnclickBuyNextStage"));
    EXPECT_EQ(GameManager::stage, 2);
    // The kill count has to move along with the stage, to the value that belongs to the start of
    // stage 2.
    EXPECT_EQ(GameManager::killStage, GameManager::KillsBeforeStage(2));
    EXPECT_EQ(GameManager::totalGem, 4);
    EXPECT_EQ(GameManager::listHeroBattle.size(), 3u) << "one hero for the same gem";
    EXPECT_TRUE(w->buttonBuyNextStage->activeSelf());
    ASSERT_TRUE(Click("OnclickBuyNextStage"));
    EXPECT_EQ(GameManager::stage, 3);
    // Four listed heroes and the leader make the five that maxHeroBattle allows.
    EXPECT_EQ(GameManager::listHeroBattle.size(), 4u) << "the chain is full now";
    EXPECT_FALSE(w->buttonBuyNextStage->activeSelf()) << "the highest stage reached";

    // With a full chain a skip adds nobody.
    GameManager::stage = 0;
    // The stage was changed behind the window's back. This call has to bring back the skip button
    // hidden at stage 3, or the next press would find nothing to press.
    w->SetTextNameMap();
    ASSERT_TRUE(Click("OnclickBuyNextStage"));
    EXPECT_EQ(GameManager::stage, 1);
    EXPECT_EQ(GameManager::listHeroBattle.size(), 4u);
    EXPECT_EQ(Portraits(*w).size(), 4u);
    EXPECT_EQ(w->textNumberHero->text, "5/5");
}

TEST_F(PreBattle, EveryPurchaseWithoutGemsShowsTheToastAndChangesNothingAndTheLastGemPays) {
    struct Buy {
        const char* button;
    };
    const Buy buys[] = {{"OnclickBuyNextStage"}, {"OnclickBuyAddHero"}, {"OnclickBuyBuff(2)"}};
    for (const Buy& b : buys) {
        SCOPED_TRACE(b.button);
        // Everything is set anew for each button, because the paid half of the previous pass has
        // changed the stage, the chain or the boosts.
        RunInProgress();
        GameManager::stage = 0;
        GameManager::key_stage = 4;
        GameManager::idBuffGamePlay = {};
        GameManager::totalGem = 0;
        WindowStage* w = OpenWindow();
        // The button takes the press even with no gems; the refusal comes afterwards, as the
        // toast.
        ASSERT_TRUE(Click(b.button));
        EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough gems"});
        EXPECT_EQ(GameManager::stage, 0);
        EXPECT_EQ(GameManager::listHeroBattle.size(), 2u);
        EXPECT_EQ(GameManager::idBuffGamePlay, (std::array<int, GameManager::kBoosts>{}));

        // The gem arrives while the same window is open, so the purchase must look at the balance
        // when pressed, not when the window opened.
        GameManager::totalGem = 1;
        ASSERT_TRUE(Click(b.button));
        EXPECT_EQ(GameManager::totalGem, 0);
        EXPECT_EQ(w->textGem->text, "0");
        // The toast from the refusal is still listed, so one means that the paid press added none.
        EXPECT_EQ(Toasts().size(), 1u) << "no second toast";
    }
    // The boost is the last entry of the table, so its paid state is still in place after the
    // loop.
    EXPECT_EQ(GameManager::idBuffGamePlay[2], 1);
}

TEST_F(PreBattle, AddingAHeroToAFullChainShowsTheFullToastAndChargesNothing) {
    RunInProgress();
    // Four listed and the leader fill the five places. Gems are at hand, so the refusal can come
    // from the full chain alone, and must come before any payment.
    GameManager::listHeroBattle = {1, 2, 3, 4};
    GameManager::totalGem = 3;
    OpenWindow();
    ASSERT_TRUE(Click("OnclickBuyAddHero"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Your chain is full"});
    EXPECT_EQ(GameManager::totalGem, 3);
    EXPECT_EQ(GameManager::listHeroBattle.size(), 4u);
}

TEST_F(PreBattle, ARandomHeroIsNeverTheLeaderNorOneOfTheRun) {
    // One draw could miss a forbidden hero by luck, so forty are made, with fixed seeds that let a
    // failing one be repeated from its trace.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random::InitState(seed);
        GameManager::unlockHero.fill(0);
        for (int id = 0; id < GameManager::kHeroKinds; ++id) GameManager::unlockHero[id] = 1;
        GameManager::maxHeroBattle = GameManager::kHeroKinds;
        // The leader and the run are taken from the start, the middle and further up the range of
        // ids, so the exclusion is not tested at one end alone.
        GameManager::idHeroLeader = 6;
        GameManager::listHeroBattle = {0, 9};
        GameManager::totalGem = 10;
        WindowStage* w = OpenWindow();
        ASSERT_TRUE(Click("OnclickBuyAddHero"));
        ASSERT_EQ(GameManager::listHeroBattle.size(), 3u);
        // The new hero is appended, so the last entry is the one just drawn.
        const int added = GameManager::listHeroBattle.back();
        EXPECT_NE(added, 6);
        EXPECT_NE(added, 0);
        EXPECT_NE(added, 9);
        // A drawn hero must also leave the pool, or a second purchase could add the same one
        // again.
        EXPECT_EQ(std::count(w->listHeroBattleFake.begin(), w->listHeroBattleFake.end(), added), 0);
    }
}

TEST_F(PreBattle, ABoughtBoostShowsItsMarkForTheWholeRunAndCountsForItsMission) {
    RunInProgress();
    GameManager::totalGem = 2;
    WindowStage* w = OpenWindow();
    // Created after the window has opened, so it hears what the purchase sends and nothing from
    // the opening.
    platform::GameObject* spyObject = platform::GameObject::Create("MissionSpy");
    auto* spy = spyObject->AddComponent<MissionSpy>();
    ASSERT_TRUE(Click("OnclickBuyBuff(1)"));
    EXPECT_FALSE(w->buttonBuyBuff[1]->activeSelf());
    EXPECT_TRUE(w->buttonBoughtBuff[1]->activeSelf());
    // The order counts in this comparison: the gem spent is reported first, then the boost bought,
    // each with an amount of 1.
    EXPECT_EQ(spy->sent, (std::vector<std::pair<int, int>>{{CurrencyManager::kMissionSpendGem, 1},
                                                           {WindowStage::kMissionBuyBoost, 1}}));
    // A win moves the run on: the boost stays bought, and the next window shows it.
    GameManager::stage += 1;
    w = OpenWindow();
    // Only boost 1 shows its mark; the others must still be for sale, so a purchase does not spill
    // over to its neighbours.
    for (int i = 0; i < GameManager::kBoosts; ++i) {
        EXPECT_EQ(w->buttonBuyBuff[i]->activeSelf(), i != 1) << i;
        EXPECT_EQ(w->buttonBoughtBuff[i]->activeSelf(), i == 1) << i;
    }
    // The run ends (its boosts cleared): nothing is marked.
    GameManager::idBuffGamePlay = {};
    w = OpenWindow();
    EXPECT_TRUE(w->buttonBuyBuff[1]->activeSelf());
    EXPECT_FALSE(w->buttonBoughtBuff[1]->activeSelf());
}

// Back leaves the window for the menu as it stood under it: the panel it covered comes back with
// its tab, and the hero panel when it covered none (the menu opened on it, as after a won stage),
// so the menu never stands empty. A "+" leaves it for the shop.
TEST_F(PreBattle, BackReturnsToThePanelTheWindowCoveredAndThePlusButtonsToTheShop) {
    RunInProgress();
    struct Case {
        const char* under;  // the panel open when the window opened ("" for none)
        void (MainController::*open)();
        const char* back;   // the panel shown after back
        int tab;
    };
    // The first case has no panel underneath, so its null method pointer picks the other way in;
    // the hero panel is then what back has to show.
    for (const Case c : {Case{"", nullptr, "systemHero", MainController::kTabHero},
                         Case{"systemMission", &MainController::OnclickQuest, "systemMission", MainController::kTabQuest},
                         Case{"setting", &MainController::OnclickSetting, "setting", MainController::kTabSetting}}) {
        SCOPED_TRACE(c.back);
        // With kTabFight the menu opens straight on the window. With 0 the case opens its own
        // panel first and the window over it.
        GameManager::indexMain = c.open ? 0 : MainController::kTabFight;  // none: the menu opens on the window
        OpenMenu();
        MainController* menu = Menu();
        if (c.open) {
            (menu->*c.open)();
            harness->Step(2);
            ASSERT_EQ(Children(menu->pointMid), std::vector<std::string>{c.under});
            menu->OnclickFight();
            harness->Step(2);
        }
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(menu->selectedTab(), MainController::kTabFight);
        Window()->OnclickBack();
        harness->Step(2);
        EXPECT_EQ(Window(), nullptr);
        // The whole list of children is compared, so the panel must be back and nothing else may
        // be left beside it.
        EXPECT_EQ(Children(menu->pointMid), std::vector<std::string>{c.back});
        EXPECT_EQ(menu->selectedTab(), c.tab);
    }
    // Goes on with the menu of the last case, where the settings panel is showing: the "+" must
    // lead to the shop and not back to that panel.
    MainController* menu = Menu();
    menu->OnclickFight();
    harness->Step(2);
    Window()->OnclickAddGem();
    harness->Step();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Children(menu->pointMid), std::vector<std::string>{"systemShop"});
}

TEST_F(PreBattle, TheBoardGreysTheStagesNotReachedAndMarksTheNewest) {
    GameManager::key_stage = 5;
    OpenMenu();
    platform::GameObject* board = platform::Resources::Instantiate("UIMain/systemFight");
    // The board is built by hand here: InitParam gives it its menu before it is placed among the
    // menu's panels, and the two frames let it fill in its stages.
    ASSERT_NE(board, nullptr);
    auto* fight = board->GetComponent<SystemFightController>();
    fight->InitParam(board, Menu());
    Menu()->SetChildHigh(*board);
    harness->Step(2);
    // Inactive objects are searched too, so a hidden stage cannot drop out of the count.
    auto stages = board->GetComponentsInChildren<StageController>(true);
    ASSERT_EQ(stages.size(), size_t{GameManager::kStageCount});
    for (StageController* s : stages) {
        SCOPED_TRACE(s->idStage);
        // Stages 0 to 5 are open, six in all, since key_stage is itself reached. Stage 6 is the
        // first that is locked.
        const bool open = s->idStage <= 5;
        EXPECT_EQ(s->btn->interactable, open);
        EXPECT_EQ(s->textStage->activeSelf(), open);
        EXPECT_EQ(s->Stars->activeSelf(), open);
        EXPECT_EQ(s->ImgStage->sprite, s->spriteStage[open ? 1 : 0]);
        // The effect is looked up by name under the button and must sit on stage 5 alone, not on
        // the older open stages.
        const bool marked = s->btn->transform().Find("StageEff") != nullptr;
        EXPECT_EQ(marked, s->idStage == 5);
    }
    EXPECT_FALSE(Click("OnclickMySelf(9)")) << "a locked stage takes no press";
    ASSERT_TRUE(Click("OnclickMySelf(3)"));
    harness->Step(2);
    // The press chooses the stage and opens the window on it: stage 3 is the fourth map, still on
    // lap 1.
    EXPECT_EQ(GameManager::stage, 3);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->textNameMap->text, "Tomb 1");
}
