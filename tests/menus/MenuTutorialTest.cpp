// The menu tutorial: the walk from the menu to the battle, each step reached only by a tap where
// the hand points (the hand takes every other touch meanwhile), the stored and unstored steps as
// they advance; and the hands that must do nothing: not set up, stale, and none after the walk.
#include "MenuFixture.h"

#include "core/DataController.h"
#include "gameplay/hud/UIGamePlay.h"
#include "menus/SystemHeroController.h"
#include "menus/TutorialUIController.h"
#include "platform/input/Gestures.h"
#include "platform/scene/Resources.h"
#include "platform/storage/PlayerPrefs.h"

using namespace menu_test;

namespace {

class MenuTutorial : public MenuTest {
protected:
    static TutorialUIController* Hand() { return platform::Engine::Current().FindObjectOfType<TutorialUIController>(); }
    static int Hands() {
        int count = 0;
        for (platform::GameObject* o : platform::Engine::Current().AllObjects(false))
            if (o->name == "TutorialUI") ++count;
        return count;
    }
    // A finger on the centre of the element, as a player taps it, and the frames after the press
    // in which what it opened starts.
    void TapOn(platform::GameObject& element) {
        platform::Gestures::QueueTap(element.GetComponent<platform::RectTransform>()->ReferenceRect().center());
        harness->Step(4);
    }
    // Waits for a hand with the picture (the panels place theirs after sliding in or out).
    TutorialUIController* WaitForHand(int picture) {
        harness->StepUntil([&] { return Hand() && Hand()->picture() == picture; }, 120);
        TutorialUIController* hand = Hand();
        EXPECT_TRUE(hand && hand->picture() == picture) << "no hand with picture " << picture;
        EXPECT_EQ(Hands(), 1);
        return hand && hand->picture() == picture ? hand : nullptr;
    }
    static platform::GameObject* Find(const std::string& name) { return platform::GameObject::Find(name); }
};

// A player's store after the tutorial stage and a first win, with the run going on (heroes 1 and 2
// follow the leader) or, the other case, a run that has ended.
TEST_F(MenuTutorial, TheWalkLeadsFromTheMenuToTheBattleOnlyThroughTapsWhereTheHandPoints) {
    for (bool runGoesOn : {true, false}) {
        SCOPED_TRACE(runGoesOn ? "the run goes on" : "a new run");
        game_start::FreshInstall();
        ASSERT_TRUE(LoadDataStartGame::PrepareWithoutStartupScene());
        game_start::StoreProgress([&] {
            GameManager::tutorial = GameManager::kTutorialMenuHeroes;
            GameManager::key_stage = GameManager::stage = 1;
            GameManager::totalCoin = 1200;
            GameManager::listHeroBattle = runGoesOn ? std::vector<int>{1, 2} : std::vector<int>{};
        });
        OpenTitle();
        ASSERT_TRUE(Click("OnclickStart"));
        ASSERT_TRUE(StepUntilScene("Main"));
        harness->Step(3);
        EXPECT_EQ(GameManager::tutorialNoSave, 0);
        MainController* menu = Menu();
        ASSERT_TRUE(Children(menu->pointMid).empty()) << "no panel opens during the walk";

        // A press beside the hand does nothing: the shop tab stays shut.
        ASSERT_NE(WaitForHand(TutorialUIController::kHeroTab), nullptr);
        TapOn(*Find("OnclickShop"));
        EXPECT_TRUE(Children(menu->pointMid).empty());
        ASSERT_NE(Hand(), nullptr);

        TapOn(*menu->btnOn[MainController::kTabHero]);
        EXPECT_EQ(GameManager::tutorialNoSave, 1);
        ASSERT_NE(Find("systemHero"), nullptr);

        auto* heroes = platform::Engine::Current().FindObjectOfType<SystemHeroController>();
        ASSERT_NE(WaitForHand(TutorialUIController::kAwaken), nullptr);
        TapOn(*heroes->btnAwakeHero);
        EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialMenuBattle);
        EXPECT_EQ(GameManager::tutorialNoSave, 10);
        EXPECT_EQ(DataController::GetHeroByID(0)->quality, 1) << "the shown hero is awakened";
        EXPECT_EQ(GameManager::totalCoin, 200);

        ASSERT_NE(WaitForHand(TutorialUIController::kCloseHeroes), nullptr);
        TapOn(*heroes->btnClose);
        EXPECT_EQ(GameManager::tutorialNoSave, 0);

        ASSERT_NE(WaitForHand(TutorialUIController::kFightTab), nullptr);
        EXPECT_EQ(Find("systemHero"), nullptr);
        TapOn(*menu->btnOn[MainController::kTabFight]);
        WindowStage* window = Window();
        ASSERT_NE(window, nullptr);
        if (!runGoesOn) {
            EXPECT_EQ(GameManager::tutorialNoSave, 1);
            ASSERT_NE(WaitForHand(TutorialUIController::kContinue), nullptr);
            TapOn(*window->btnContinue);
        }
        EXPECT_EQ(GameManager::tutorialNoSave, 2);
        ASSERT_NE(WaitForHand(TutorialUIController::kBattle), nullptr);
        TapOn(*window->btnBattle);
        EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialDone);
        ASSERT_TRUE(StepUntilScene("GamePlay"));
        EXPECT_EQ(Hands(), 0);
        EXPECT_EQ(platform::PlayerPrefs::GetInt("tutorial"), GameManager::kTutorialDone) << "saved on the way";
    }
}

// A first start from a fresh data folder, as a new player meets it: the title, the tutorial stage
// played through its panels (each closed by the button its hand points at, the turns by swipes),
// stage 0 won, the win screen's next, then the menu's hand walk into the next battle. The stored
// `tutorial` is checked where each part ends: what a start after a crash would read.
TEST_F(MenuTutorial, AFirstStartIsGuidedFromTheTitleThroughTheTutorialStageAndAWinIntoTheNextBattle) {
    game_start::FreshInstall();
    auto stored = [] { return platform::PlayerPrefs::GetInt("tutorial", -1); };
    auto showing = [](const char* name) {
        platform::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    };
    auto stepUntilShowing = [&](const char* name, int frames = 60 * 15) {
        EXPECT_TRUE(harness->StepUntil([&] { return showing(name); }, frames)) << "'" << name << "' never showed";
    };
    auto swipe = [&](const char* direction) {
        harness->StepSeconds(0.6f);  // a panel takes swipes half a second after it shows
        platform::Gestures::QueueSwipe(direction);
        harness->Step(4);
    };

    OpenTitle();
    ASSERT_TRUE(Click("OnclickStart"));
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialNotPlayed);
    stepUntilShowing("tutorialShow");
    ASSERT_TRUE(Click("OnclickCloseTutorialShow"));
    stepUntilShowing("tutorialWall");
    ASSERT_TRUE(Click("OnclickCloseTutorialWall"));
    stepUntilShowing("tutorialRight");
    swipe("Right");
    stepUntilShowing("tutorialUp");
    swipe("Up");
    stepUntilShowing("tutorialAttackEnemies");
    ASSERT_TRUE(Click("OnclickCloseTutorialAttackEnemies"));
    stepUntilShowing("tutorialFinish");
    EXPECT_EQ(stored(), GameManager::kTutorialMenuHeroes);
    ASSERT_TRUE(Click("OnclickCloseTut"));
    ASSERT_TRUE(StepUntilScene("GamePlay"));
    harness->Step(2);

    auto* hud = platform::Engine::Current().FindObjectOfType<UIGamePlay>();
    ASSERT_NE(hud, nullptr);
    for (int kill = 0; kill < hud->maxEnemies; ++kill) hud->SetCountEnemiesDeath();  // as the drops count them
    stepUntilShowing("OnclickNext", 60 * 10);
    harness->Step();
    ASSERT_TRUE(Click("OnclickNext"));
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->Step(3);
    EXPECT_EQ(stored(), GameManager::kTutorialMenuHeroes);
    EXPECT_EQ(GameManager::stage, 1);

    MainController* menu = Menu();
    ASSERT_NE(WaitForHand(TutorialUIController::kHeroTab), nullptr);
    TapOn(*menu->btnOn[MainController::kTabHero]);
    auto* heroes = platform::Engine::Current().FindObjectOfType<SystemHeroController>();
    ASSERT_NE(heroes, nullptr);
    ASSERT_NE(WaitForHand(TutorialUIController::kAwaken), nullptr);
    TapOn(*heroes->btnAwakeHero);
    EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialMenuBattle);
    ASSERT_NE(WaitForHand(TutorialUIController::kCloseHeroes), nullptr);
    TapOn(*heroes->btnClose);
    ASSERT_NE(WaitForHand(TutorialUIController::kFightTab), nullptr);
    TapOn(*menu->btnOn[MainController::kTabFight]);
    WindowStage* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(WaitForHand(TutorialUIController::kBattle), nullptr) << "the run goes on: no leader pick";
    TapOn(*window->btnBattle);
    EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialDone);
    ASSERT_TRUE(StepUntilScene("GamePlay"));
    EXPECT_EQ(Hands(), 0);
    EXPECT_EQ(stored(), GameManager::kTutorialDone);
    EXPECT_EQ(GameManager::stage, 1) << "the battle is the run's next stage";
}

TEST_F(MenuTutorial, AHandNotSetUpIgnoresTaps) {
    GameManager::tutorial = GameManager::kTutorialMenuHeroes;
    OpenMenu();
    platform::GameObject* stray = platform::Resources::Instantiate("UIMain/TutorialUI", &Menu()->pointHigh->transform());
    harness->Step();
    stray->GetComponent<TutorialUIController>()->OnclickHand();
    harness->Step();
    EXPECT_TRUE(stray->alive());
    EXPECT_EQ(GameManager::tutorialNoSave, 0);
    EXPECT_TRUE(Children(Menu()->pointMid).empty());
}

// The menu's hand on the hero tab, then the values moved on without it (as by a hand of another
// screen): the old hand matches a row whose screen it does not have, or no row at all.
TEST_F(MenuTutorial, AStaleHandStaysAndDoesNothing) {
    struct Case {
        int tutorial, step;
    };
    for (const Case& c : {Case{2, 1}, Case{3, 10}, Case{3, 2}, Case{3, 7}}) {
        SCOPED_TRACE(testing::Message() << c.tutorial << "/" << c.step);
        GameManager::tutorial = GameManager::kTutorialMenuHeroes;
        GameManager::tutorialNoSave = 0;
        OpenMenu();
        TutorialUIController* hand = WaitForHand(TutorialUIController::kHeroTab);
        ASSERT_NE(hand, nullptr);
        GameManager::tutorial = c.tutorial;
        GameManager::tutorialNoSave = c.step;
        ASSERT_TRUE(Click("OnclickHand"));
        harness->Step(2);
        EXPECT_TRUE(hand->alive());
        EXPECT_EQ(GameManager::tutorial, c.tutorial);
        EXPECT_EQ(GameManager::tutorialNoSave, c.step);
        EXPECT_TRUE(Children(Menu()->pointMid).empty());
        EXPECT_EQ(Window(), nullptr);
    }
}

// A stale hand never locks the menu: touches beside it reach the menu again.
TEST_F(MenuTutorial, AStaleHandLetsTouchesThrough) {
    GameManager::tutorial = GameManager::kTutorialMenuHeroes;
    OpenMenu();
    ASSERT_NE(WaitForHand(TutorialUIController::kHeroTab), nullptr);
    TapOn(*Find("OnclickShop"));
    ASSERT_TRUE(Children(Menu()->pointMid).empty()) << "held back while the hand leads";
    GameManager::tutorial = GameManager::kTutorialMenuBattle;
    GameManager::tutorialNoSave = 10;
    harness->Step();
    TapOn(*Find("OnclickShop"));
    EXPECT_EQ(Children(Menu()->pointMid), std::vector<std::string>{"systemShop"});
    EXPECT_NE(Hand(), nullptr) << "the stale hand stays";
}

// The fight step reached without the fight tab's hand (the tab tapped while the hero panel slid
// out, before that hand came): the window's hand still leads on to the battle.
TEST_F(MenuTutorial, APreBattleWindowOpenedByTheTabStillLeadsToTheBattle) {
    GameManager::tutorial = GameManager::kTutorialMenuBattle;
    GameManager::tutorialNoSave = 0;
    GameManager::listHeroBattle.clear();
    OpenMenu();
    for (platform::GameObject* o : platform::Engine::Current().AllObjects(false))
        if (o->name == "TutorialUI") platform::Destroy(o);  // the fight tab's hand not there yet
    Menu()->OnclickFight();
    harness->Step(2);
    ASSERT_NE(WaitForHand(TutorialUIController::kContinue), nullptr);
    TapOn(*Window()->btnContinue);
    ASSERT_NE(WaitForHand(TutorialUIController::kBattle), nullptr);
    TapOn(*Window()->btnBattle);
    EXPECT_EQ(GameManager::tutorial, GameManager::kTutorialDone);
}

TEST_F(MenuTutorial, AfterTheWalkNoScreenPlacesAHand) {
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::totalCoin = 100000;
    OpenMenu();
    Menu()->OnclickHero();
    harness->StepSeconds(1.f);
    platform::Engine::Current().FindObjectOfType<SystemHeroController>()->OnclickUpgradeTierHero();
    Menu()->OnclickFight();
    harness->Step(2);
    Window()->OnclickContinue();
    harness->Step(2);
    EXPECT_EQ(Hands(), 0);
}

}  // namespace
