#pragma once
// The first-play tutorial of the scene "Tutorial": a stage like the others (chain, HUD, drops) in
// which the spawner brings only the training dummy, walked through six panels in a strict chain:
//
//   0.25 s → show (button) → 0.25 s → walls (button) → 1.8 s → swipe right → 2.1 s → swipe up
//   → 1 s → attack the enemy (button) … the dummy's death → 1 s → finish (button) → "GamePlay".
//
// While a panel shows, the chain stands still (`GameManager::speed` 0); between panels it marches
// at `speedT`. The player cannot steer freely (the chain ignores steering while `tutorial` is 0):
// on the two direction panels this controller turns the chain itself, and only on a swipe in the
// direction asked for, made at least 0.5 s after the panel appeared (the steering keys and the
// arrow pad's buttons count as that swipe); a swipe down never counts.
// Any enemy's death ends the walk one second later, whatever step it is at: the tutorial is then
// done (`tutorial` = 2, saved at once), nothing earned in it counts for the run, and the steps still
// pending are dropped. Time is game time: a pause screen halts the walk with the stage.
//
// It lives on the stage object next to the HUD and the chain controller.
#include "core/EventParam.h"
#include "core/GameManager.h"
#include "gameplay/common/Directions.h"
#include "platform/input/Gestures.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <array>

class SwipeHeroes;
class UIGamePlay;

class TutorialController : public platform::Component {
public:
    static constexpr float kFirstPanel = 0.25f;
    static constexpr float kToWall = 0.25f;
    static constexpr float kToRight = 1.8f;
    static constexpr float kToUp = 2.1f;
    static constexpr float kToAttack = 1.f;
    static constexpr float kConditionDelay = 0.5f;  // a direction panel takes swipes after this
    static constexpr float kToEnd = 1.f;
    static constexpr int kMenuStageWindow = 1;

    float speedT = 4.f;  // the chain's speed between panels
    platform::Ref<UIGamePlay> _UIGamePlay;    // configured (the walk does not use it)
    platform::Ref<SwipeHeroes> swipeHeroes;   // configured
    platform::Ref<platform::GameObject> tutorialShow;           // configured, hidden at start
    platform::Ref<platform::GameObject> tutorialRight;          // configured, hidden at start
    platform::Ref<platform::GameObject> tutorialUp;             // configured, hidden at start
    platform::Ref<platform::GameObject> tutorialAttackEnemies;  // configured, hidden at start
    platform::Ref<platform::GameObject> tutorialFinish;         // configured, hidden at start
    platform::Ref<platform::GameObject> tutorialWall;           // configured, hidden at start
    Direction strDir = Direction::None;             // the last swipe's direction
    Direction strDirOld = Direction::Down;          // never changes: a swipe down never counts
    Direction strDirCondition = Direction::None;    // the direction the open panel asks for; None: no swipe asked

    // Panel buttons.
    void OnclickCloseTutorialShow();
    void OnclickCloseTutorialWall();
    void OnclickCloseTutorialAttackEnemies();
    // The finish panel: into the first real stage.
    void OnclickCloseTut();
    // Closing the direction panels (after the turn).
    void OnclickCloseTutorialRight();
    void OnclickCloseTutorialUp();

    // The scheduled steps.
    void InstanceTutorialShow();
    void InstanceTutorialWall();
    void InstanceTutorialRight();
    void InstanceTutorialUp();
    void InstanceTutorialAttackEnemies();
    void changeDirConditionRight();
    void changeDirConditionUp();
    void EndTutorial();

    void On_SwipeEnd(const platform::Gesture& gesture);
    // A finger down on one of the arrow pad's buttons: its direction, as a swipe.
    void On_TouchDown(const platform::Gesture& gesture);
    // A swipe or a steering key in `direction`: on a direction panel, the one asked for takes it.
    void TakeDirection(Direction direction);

    // The tutorial counts as done and nothing earned in it for the run: what its end does, and what
    // leaving it early (the pause screen's back, a loss in it) does too, so that the stages after it
    // take steering.
    static void CountAsDone();
    // Whether the stage being played is the first-play tutorial.
    static bool InTutorial() { return GameManager::tutorial == GameManager::kTutorialNotPlayed; }

    // The walk has ended (the finish panel is up or gone).
    bool ended() const { return ended_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnEnemyKilled(const EventParam& param);
    void Stop();
    void Resume();
    void Show(const platform::Ref<platform::GameObject>& panel);
    static void Hide(const platform::Ref<platform::GameObject>& panel);
    bool Shown(const platform::Ref<platform::GameObject>& panel) const;

    std::array<int, 4> gestures_{};  // swipe start, swipe, swipe end, touch down
    bool ended_ = false;
    bool leaving_ = false;
};
