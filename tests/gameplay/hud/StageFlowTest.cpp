// The stage's HUD and flow: counters, kill bar and record marker, edge marker, win, loss, pause,
// the Ready moment and the "Stage" state dump.
#include "gameplay/StageScene.h"

#include "core/StateDump.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/pickups/FoodDrop.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/storage/Json.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

#include <filesystem>

using namespace stage_test;
using platform::GameObject;
using platform::Pause;
using platform::PauseReason;
using platform::Time;

namespace {

// Matches the exact name and returns how many objects bear it, so a check for one screen fails
// both when it is missing and when it was opened twice, which a plain Find would not tell apart.
int Count(const char* name) {
    int n = 0;
    for (GameObject* o : platform::Engine::Current().AllObjects(false)) n += o->name == name;
    return n;
}

// False when no object has the name, when it carries no Button, or when Click() itself returns
// false. Wrap it in ASSERT_TRUE where the rest of a test depends on the press.
bool Press(const char* name) {
    GameObject* o = GameObject::Find(name);
    auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
    return button && button->Click();
}

// Sends the kill event as a dying enemy does.
void Kill() {
    // The object exists only to be the event's argument. It is destroyed after the event, so
    // listeners get a live object and no "DeadEnemy" is kept for later kills.
    GameObject* dead = GameObject::Create("DeadEnemy");
    EventManager::TriggerEvent(Events::EnemiesKiller, dead);
    platform::Destroy(dead);
}

// Map titles come from the loaded terms, so a test that compares one with an English text must
// call this before the title is made.
void LoadTerms() {
    platform::Localization::LoadFrom(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "i18n");
    platform::Localization::SetLanguage("English");
}

}  // namespace

TEST(StageHud, TheMapTitleIsTheMapsNameAndItsLap) {
    LoadTerms();
    struct Case {
        int stage;
        const char* title;
    };
    // The cases fit five maps to a lap: stage % 5 picks the map and stage / 5 + 1 the number.
    // Stage 7 gives map 2 on lap 2, "Arena 2"; stage 15 gives map 0 on lap 4, "Forest 4".
    for (Case c : {Case{0, "Forest 1"}, Case{4, "Palace 1"}, Case{7, "Arena 2"}, Case{15, "Forest 4"}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(UIGamePlay::MapTitle(c.stage), c.title);
    }
}

TEST(StageHud, TheScreenShapeSetsTheEdgeMarkersReach) {
    struct Case {
        float w, h;
        UIGamePlay::ScreenShape shape;
    };
    // Here r is height / width rounded to one decimal: 2340 / 1080 = 2.17 counts as 2.2. A ratio
    // without a row of its own, such as 1.8 or the landscape 0.75, gets 480, 700 and 5.5.
    const Case cases[] = {
        {1080.f, 2340.f, {480.f, 1000.f, 4.f}},  // r 2.2
        {1080.f, 2160.f, {480.f, 825.f, 5.5f}},  // r 2.0
        {1080.f, 1920.f, {480.f, 700.f, 5.5f}},  // r 1.8: no row of its own
        {1000.f, 1600.f, {520.f, 700.f, 6.5f}},  // r 1.6
        {1080.f, 1620.f, {560.f, 700.f, 7.f}},   // r 1.5
        {1440.f, 1920.f, {640.f, 700.f, 7.5f}},  // r 1.3
        {800.f, 600.f, {480.f, 700.f, 5.5f}},    // a landscape window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        UIGamePlay::ScreenShape s = UIGamePlay::ShapeOf({c.w, c.h});
        EXPECT_EQ(s.widthCam, c.shape.widthCam);
        EXPECT_EQ(s.heightCam, c.shape.heightCam);
        EXPECT_EQ(s.distanceMaxCam, c.shape.distanceMaxCam);
    }
}

TEST(StageHud, TheEdgeMarkerSitsOnTheEdgeTowardsTheEnemy) {
    const UIGamePlay::ScreenShape normal{};
    const UIGamePlay::ScreenShape tall{480.f, 1000.f, 4.f};
    struct Case {
        Vector2 leader, enemy;
        UIGamePlay::ScreenShape shape;
        Vector2 at;
    };
    // A unit of distance from the leader is 80 on the HUD. Up to distanceMaxCam sideways, the
    // marker takes the top or bottom edge at x = 80 × dx; beyond it, the side edge at y = 80 × dy,
    // held within heightCam. So dx 5 is under 5.5 and gives (400, 700) although the enemy is only
    // 1 higher, while (9, 20) takes the side edge and its 1600 is cut to 700.
    const Case cases[] = {
        {{0.f, 0.f}, {3.f, 8.f}, normal, {240.f, 700.f}},      // above, near in x: the top edge
        {{1.f, 2.f}, {4.f, 10.f}, tall, {240.f, 1000.f}},
        {{0.f, 5.f}, {-2.f, -6.f}, normal, {-160.f, -700.f}},  // below
        {{0.f, 0.f}, {-5.f, 0.f}, tall, {-480.f, 0.f}},        // beyond distanceMaxCam: the side edge
        {{0.f, 0.f}, {8.f, -2.f}, normal, {480.f, -160.f}},
        {{0.f, 0.f}, {9.f, 20.f}, normal, {480.f, 700.f}},     // clamped along the edge
        {{0.f, 0.f}, {5.f, 1.f}, normal, {400.f, 700.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemy.x << "," << c.enemy.y);
        Vector2 at = UIGamePlay::EdgeIconPosition(c.leader, c.enemy, c.shape);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
}

TEST_F(StageScene, TheRecordMarkerShowsTheRunsBestOnThisStagesBar) {
    struct Case {
        int stage, topKillStage;
        bool shown;
        float x;
    };
    // The bar is 576 wide and centred on 0, so x runs from -288 when empty to 288 when full. The
    // marker shows only while the record, less the kills of earlier stages, lies strictly between
    // 0 and this stage's target. Record 10 on stage 1 gives 10 − 15 = −5, so it is hidden.
    const Case cases[] = {
        {0, 0, false, 0.f},    // no record yet
        {0, 5, true, -96.f},   // 5 of 15: 5 × 576 / 15 − 288
        {0, 15, false, 0.f},   // at the target
        {0, 40, false, 0.f},   // beyond it
        {1, 20, true, -192.f}, // 5 of 30 past the 15 of stage 0
        {1, 10, false, 0.f},   // passed before this stage began
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", record " << c.topKillStage);
        // Both values must be set before Open, because the marker is checked straight after it
        // with no further step.
        GameManager::stage = c.stage;
        GameManager::topKillStage = c.topKillStage;
        Open({.tail = {1}});
        EXPECT_EQ(hud()->topEnemies->gameObject().activeSelf(), c.shown);
        if (c.shown) EXPECT_FLOAT_EQ(hud()->topEnemies->anchoredPosition.x, c.x);
    }
}

TEST_F(StageScene, TheStageShowsItsMapNameCountersAndBoughtBoosts) {
    GameManager::stage = 7;
    GameManager::coinStage = 120;
    GameManager::killStage = 105;
    GameManager::idBuffGamePlay = {1, 0, 1, 0};
    LoadTerms();
    Open({.tail = {1, 2}});
    EXPECT_EQ(hud()->textNameMap->text, "Arena 2");
    EXPECT_EQ(hud()->textCoin->text, "120");
    EXPECT_EQ(hud()->textEnemiesDeath->text, "105") << "the run's kills";
    // This counter is the chain's length, not kills: the leader and a tail of two make 3 of at
    // most 10.
    EXPECT_EQ(counterText(), "3/10");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hud()->buffGamePlay[i]->activeSelf(), i == 0 || i == 2) << "boost " << i;
    EXPECT_EQ(GameManager::speed, 5.f) << "the speed boost";
    // No event announces the new amount; the HUD has to notice the changed value by itself during
    // the next frame.
    GameManager::coinStage = 125;
    Step();
    EXPECT_EQ(hud()->textCoin->text, "125");
}

// The counters' texts are written when their values change and at no other frame.
TEST_F(StageScene, ACounterTextIsWrittenOnlyWhenItsValueChanges) {
    Open({.tail = {1}});
    // Taken after Open, so the writes made while the stage opens do not count. From here each
    // changed value may add exactly one write, however many frames follow.
    long writes = hud()->textWrites;
    Step(30);
    EXPECT_EQ(hud()->textWrites, writes) << "nothing changed";
    GameManager::coinStage += 5;
    Step(30);
    EXPECT_EQ(hud()->textWrites, writes + 1);
    Kill();
    Step(30);
    EXPECT_EQ(hud()->textWrites, writes + 2);
}

TEST_F(StageScene, TheThirtiethKillFillsTheBarAndTheWinScreenOpensOnceAtTheLastCoinOrAfterTheDrain) {
    for (bool lastCoin : {true, false}) {
        SCOPED_TRACE(lastCoin ? "the last coin is collected" : "the drain runs out");
        // Kills from before this stage. They count in the number shown (50 + 30 = 80) but not in
        // the bar, which measures this stage's kills against maxEnemies.
        GameManager::killStage = 50;
        Open({.tail = {1}});
        // Replaces the target the stage opened with, so that 29 kills leave the bar just short and
        // the 30th decides.
        hud()->maxEnemies = 30;
        for (int i = 0; i < 29; ++i) Kill();
        EXPECT_NEAR(hud()->clipEnemiesDeath->fillAmount, 29.f / 30.f, 1e-6f);
        EXPECT_FALSE(GameManager::isWin);
        Kill();
        EXPECT_EQ(hud()->textEnemiesDeath->text, "80");
        EXPECT_EQ(hud()->clipEnemiesDeath->fillAmount, 1.f);
        EXPECT_TRUE(GameManager::isWin) << "heroes no longer die";
        EXPECT_TRUE(GameManager::isMagnet) << "coins fly to the leader";
        // Two separate flags: GameManager::isWin turns true with the deciding kill, while the
        // HUD's own isWin is still false here, as the win screen has yet to open.
        EXPECT_FALSE(hud()->isWin);
        if (!lastCoin) {
            // A coin the magnet does not pull keeps the field from emptying: no "Win" comes.
            GameObject* coin = platform::Resources::Instantiate("ItemDrop/Coin", platform::Vector3{-9.f, 9.f, 0.f});
            coin->GetComponent<FoodDrop>()->isGold = false;
        }
        // 100 steps take 0.2 off the full bar, 0.002 a step on average, so the whole drain lasts
        // 500 steps.
        Step(100);
        EXPECT_NEAR(hud()->clipEnemiesDeath->fillAmount, 0.8f, 0.01f) << "the bar drains, 0.01 a frame";
        if (lastCoin) {
            // Sent with 400 steps of the drain left. The screen must open within the call itself,
            // since no step runs before the count.
            EventManager::TriggerEvent(Events::Win);
            EXPECT_EQ(Count("systemWin"), 1);
        } else {
            // 100 + 399 = 499 steps, one short of the full drain. The two steps after it pass the
            // 500th with one to spare.
            Step(399);
            EXPECT_EQ(Count("systemWin"), 0) << "the 500th step is not done yet";
            Step(2);
        }
        EXPECT_EQ(Count("systemWin"), 1);
        EXPECT_EQ(GameManager::speed, 0.f);
        auto* win = GameObject::Find("systemWin")->GetComponent<SystemWin>();
        EXPECT_EQ(win->pointMid.get(), hud()->pointMid.get());
        // A repeated event, a kill beyond the target and another full drain's length of steps are
        // each a chance for a second screen to open.
        EventManager::TriggerEvent(Events::Win);
        Kill();
        Step(500);
        EXPECT_EQ(Count("systemWin"), 1) << "once";
        harness->engine().SetApplicationPaused(true);
        EXPECT_EQ(Time::timeScale, 1.f) << "no pause after the win";
    }
}

TEST_F(StageScene, TheWinEventBeforeTheKillTargetOpensNothing) {
    Open({.tail = {1}});
    // No kill was sent, so the event comes without its condition: it opens the screen only once
    // the kill target is reached.
    EventManager::TriggerEvent(Events::Win);
    Step();
    EXPECT_EQ(Count("systemWin"), 0);
}

TEST_F(StageScene, AfterALossTheCounterReadsZeroAndTheLoseScreenFollowsWithTheStagesKills) {
    Open({.tail = {1, 2}});
    hero(2).BuffShield(1000.f);  // survives the tail's death
    Kill();
    Kill();
    // The leader's death alone loses the stage. Hero 2 outlives it behind its shield, yet the
    // counter must read 0/10 instead of the number still standing.
    hero(0).get_hitEnemy(100000.f);
    ASSERT_TRUE(hud()->isLose);
    EXPECT_EQ(counterText(), "0/10");
    EXPECT_EQ(GameManager::speed, 0.f);
    harness->engine().SetApplicationPaused(true);
    EXPECT_EQ(Time::timeScale, 1.f) << "no pause in the loss sequence";
    // The screen comes between 0.7 and 0.8 seconds after the loss, so the two waits bracket its
    // delay.
    StepSeconds(0.7f);
    EXPECT_EQ(Count("systemLose"), 0);
    StepSeconds(0.1f);
    ASSERT_EQ(Count("systemLose"), 1);
    auto* lose = GameObject::Find("systemLose")->GetComponent<SystemLose>();
    EXPECT_EQ(lose->countEnemiesDeath, 2);
    // The tail given to Open; the leader, id 0, is not in the list.
    EXPECT_EQ(lose->listHeroStart, (std::vector<int>{1, 2}));
    EXPECT_EQ(lose->pointParent.get(), hud()->pointMid.get());
    // A second direct call, followed by a wait longer than the screen's delay, so a restarted loss
    // sequence would show up as a second screen.
    hud()->Lose();
    StepSeconds(1.f);
    EXPECT_EQ(Count("systemLose"), 1) << "once";
    EXPECT_EQ(counterText(), "0/10");
}

TEST_F(StageScene, PauseThenContinueRestoresTheSpeedAndTheEnemiesWalk) {
    Open({.tail = {1}});
    // Pausing must be seen to stop a walking enemy, so one has to exist first; the wait gives up
    // after 120.
    StepUntil([] { return !GameManager::AllEnemies.empty(); }, 120);
    auto* movement = GameManager::AllEnemies.front()->GetComponent<MovementEnemies>();
    ASSERT_NE(movement, nullptr);
    // Kept so the speed after Continue can be compared with this enemy's own value, without
    // assuming a number.
    float walking = movement->crrSpeed;
    ASSERT_GT(walking, 0.f);
    ASSERT_TRUE(Press("OnclickPause"));
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(GameManager::speed, 0.f);
    EXPECT_EQ(movement->crrSpeed, 0.f);
    ASSERT_EQ(Count("systemPause"), 1);
    EXPECT_EQ(GameObject::Find("systemPause")->GetComponent<SystemPause>()->_UIGamePlay.get(), hud());
    ASSERT_TRUE(Press("OnclickContinue"));
    Step();
    EXPECT_EQ(Time::timeScale, 1.f);
    // The speed without the speed boost. Pausing set it to 0, so Continue has to bring it back
    // from a value kept elsewhere.
    EXPECT_EQ(GameManager::speed, 4.f);
    EXPECT_EQ(movement->crrSpeed, walking);
    EXPECT_EQ(Count("systemPause"), 0) << "the screen closed";
}

// Going to the background pauses while the stage runs, also during Ready (which would otherwise run
// out while the player is away); it does not over a pause already open.
TEST_F(StageScene, TheBackgroundPausesARunningStageAndComingBackChangesNothing) {
    for (bool keepReady : {false, true}) {
        SCOPED_TRACE(keepReady ? "during Ready" : "during play");
        Open({.tail = {1}, .keepReady = keepReady});
        ASSERT_EQ(hud()->ready(), keepReady);
        harness->engine().SetApplicationPaused(true);
        EXPECT_TRUE(hud()->paused());
        // Pausing during Ready also ends Ready, so the pause screen is then what holds the game.
        EXPECT_FALSE(hud()->ready());
        EXPECT_EQ(Count("systemPause"), 1);
        // Returning does not resume: the pause stays open, and leaving a second time must not
        // stack another screen on it.
        harness->engine().SetApplicationPaused(false);
        harness->engine().SetApplicationPaused(true);
        EXPECT_EQ(Count("systemPause"), 1);
        EXPECT_EQ(Time::timeScale, 0.f);
    }
}

TEST_F(StageScene, EscAndPPauseAndResume) {
    for (platform::KeyCode key : {platform::KeyCode::Escape, platform::KeyCode::P}) {
        Open({.tail = {1}});
        // The key is only queued here and is read during the next Step. The same key then closes
        // the pause it opened.
        platform::Input::QueueKeyPress(key);
        Step();
        EXPECT_TRUE(hud()->paused());
        EXPECT_EQ(Time::timeScale, 0.f);
        platform::Input::QueueKeyPress(key);
        Step();
        EXPECT_FALSE(hud()->paused());
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_EQ(Count("systemPause"), 0);
    }
}

// While the game is halted no steering request is taken, whatever it comes from.
TEST_F(StageScene, SteeringIsIgnoredWhilePaused) {
    struct Source {
        const char* name;
        std::function<void(SwipeHeroes&)> send;
    };
    // All three ask for a turn to the right (2 is Right for OnclickArrowMove), so the same checks
    // serve each. The button acts during the call, while the key and the swipe wait in a queue for
    // the next step.
    const Source sources[] = {
        {"arrow button", [](SwipeHeroes& s) { s.OnclickArrowMove(2); }},
        {"arrow key", [](SwipeHeroes&) { platform::Input::QueueKeyPress(platform::KeyCode::RightArrow); }},
        {"swipe", [](SwipeHeroes&) { platform::Gestures::QueueSwipe("Right", {200.f, 700.f}); }},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        Open({.tail = {1}});
        ASSERT_TRUE(Press("OnclickPause"));
        source.send(*swipe());
        Step(5);
        EXPECT_EQ(swipe()->strDirOld, Direction::Down) << "not taken while paused";
        ASSERT_TRUE(Press("OnclickContinue"));
        // Catches a request that was held back during the pause and only carried out once play
        // went on.
        Step(5);
        EXPECT_EQ(swipe()->strDirOld, Direction::Down) << "nor kept for later";
        // The same request now has to work; otherwise a source that never worked would pass the
        // checks above.
        source.send(*swipe());
        Step(5);
        EXPECT_EQ(swipe()->strDirOld, Direction::Right) << "taken in play";
    }
}

TEST_F(StageScene, TheStageOpensWithReadyThatEndsAfterAMomentOrOnTheFirstTurn) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn ? "ended by a turn" : "ended by time");
        LoadTerms();
        Open({.tail = {1}, .keepReady = true});
        ASSERT_TRUE(hud()->ready());
        EXPECT_EQ(Time::timeScale, 0.f);
        EXPECT_TRUE(hud()->readyPanel->activeSelf());
        EXPECT_EQ(hud()->textReady->text, "Forest 1");
        Vector2 start = at(0);
        // Time::timeScale is 0 throughout Ready, yet Ready ends by itself before 1.5 seconds are
        // over, so its countdown cannot run on scaled time.
        StepSeconds(1.f);
        EXPECT_EQ(at(0), start) << "the chain waits";
        EXPECT_TRUE(GameManager::AllEnemies.empty());
        if (turn) {
            // Ready halts the game as a pause does, but here steering is accepted: the turn is
            // taken and Ready ends within this call, before any step.
            swipe()->OnclickArrowMove(3);
            EXPECT_EQ(swipe()->strDirOld, Direction::Left) << "the turn is taken";
        } else {
            StepSeconds(0.5f);
        }
        EXPECT_FALSE(hud()->ready());
        EXPECT_EQ(Time::timeScale, 1.f);
        // ready() is false at once, but the panel is only expected to be hidden after one more
        // frame.
        Step();
        EXPECT_FALSE(hud()->readyPanel->activeSelf());
        // With the single step above this stays under the 0.5 seconds until the first enemies; the
        // further 0.2 seconds go past it.
        StepSeconds(0.4f);
        EXPECT_TRUE(GameManager::AllEnemies.empty()) << "the first enemies come 0.5 s after play begins";
        StepSeconds(0.2f);
        EXPECT_FALSE(GameManager::AllEnemies.empty());
    }
}

TEST_F(StageScene, TheStateDumpDescribesTheStage) {
    GameManager::stage = 3;
    GameManager::idBuffGamePlay = {0, 1, 0, 1};
    Open({.tail = {4, 5}});
    Kill();
    // Dumping while paused shows both speeds: the current one is 0, while curSpeedHero still holds
    // the 4 to go back to.
    ASSERT_TRUE(Press("OnclickPause"));
    auto state = nlohmann::json::parse(DumpStateJson());
    const auto& s = state.at("Stage");
    EXPECT_EQ(s.at("stage"), 3);
    EXPECT_EQ(s.at("map"), "Tomb");
    EXPECT_EQ(s.at("countEnemiesDeath"), 1);
    EXPECT_EQ(s.at("maxEnemies"), hud()->maxEnemies);
    // The leader comes first with id 0, then the tail in order, so index 2 is hero 5.
    ASSERT_EQ(s.at("chain").size(), 3u);
    EXPECT_EQ(s.at("chain")[0].at("id"), 0);
    EXPECT_EQ(s.at("chain")[2].at("id"), 5);
    EXPECT_EQ(s.at("chain")[0].at("healthMax"), hero(0).healthMax);
    EXPECT_GT(s.at("chain")[0].at("shield").get<float>(), 0.f) << "the shield boost";
    EXPECT_EQ(s.at("speed"), 0.f);
    EXPECT_EQ(s.at("curSpeedHero"), 4.f);
    EXPECT_EQ(s.at("timeScale"), 0.f);
    // The pause screen is the only holder: Ready, which also stops time, must no longer be listed.
    EXPECT_EQ(s.at("heldBy"), nlohmann::json::array({"pause screen"}));
    EXPECT_EQ(s.at("won"), false);
    EXPECT_EQ(s.at("lost"), false);
    EXPECT_EQ(s.at("screen"), "systemPause");
    EXPECT_EQ(s.at("boosts"), nlohmann::json::array({"shield", "attackSpeed"}));
    harness->engine().Shutdown();  // the dump at exit comes after the scene is gone
    auto atExit = nlohmann::json::parse(DumpStateJson());
    // Compared with a plain 1, since the HUD is gone by now; the dump must answer from what it
    // kept of the stage.
    EXPECT_EQ(atExit.at("Stage").at("countEnemiesDeath"), 1) << "as the stage stood when the game quit";
}
