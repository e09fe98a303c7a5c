/*
 * Runs the walk as a string of delayed calls. Each scheduled step stops the chain and shows its
 * panel; closing that panel hides it, sets the chain moving and schedules the next step. Button
 * panels are closed by their button, direction panels by TakeDirection, which compares a swipe,
 * key or arrow button with strDirCondition. An enemy's death schedules EndTutorial, which sets
 * ended_, and from then on the steps and the panel buttons of the walk do nothing.
 */
#include "gameplay/screens/TutorialController.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "desktop/Controls.h"
#include "gameplay/heroes/ButtonMoveController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "services/AudioController.h"

namespace {

void ButtonSound() {
    // With no audio controller the press is silent, and the walk goes on as usual.
    if (AudioController::HasInstance()) AudioController::Instance()->SoundButtonAll();
}

}  // namespace

void TutorialController::Awake() {
    // The list holds addresses, so the panel references are not copied. Hiding them before the
    // first Update matters, because a panel left showing would hold the speed at 0.
    for (const auto* panel : {&tutorialShow, &tutorialRight, &tutorialUp, &tutorialAttackEnemies, &tutorialFinish,
                              &tutorialWall})
        Hide(*panel);
}

// The name given to Invoke is the one EndTutorial cancels by, so a step renamed here must be
// renamed in its list too.
void TutorialController::Start() { Invoke("InstanceTutorialShow", kFirstPanel, [this] { InstanceTutorialShow(); }); }

void TutorialController::OnEnable() {
    using platform::GestureKind;
    using platform::Gestures;
    // Only the swipe's end counts; start and movement are heard so that the three come as a set.
    gestures_ = {Gestures::Subscribe(GestureKind::SwipeStart, [](const platform::Gesture&) {}),
                 Gestures::Subscribe(GestureKind::Swipe, [](const platform::Gesture&) {}),
                 Gestures::Subscribe(GestureKind::SwipeEnd, [this](const platform::Gesture& g) { On_SwipeEnd(g); }),
                 Gestures::Subscribe(GestureKind::TouchDown, [this](const platform::Gesture& g) { On_TouchDown(g); })};
    // The listener and the four gesture subscriptions all lead back to this object, so OnDisable
    // has to take back each of them.
    EventManager::RegisterListener(Events::EnemiesKiller, this, &TutorialController::OnEnemyKilled);
}

void TutorialController::OnDisable() {
    for (int id : gestures_) platform::Gestures::Unsubscribe(id);
    gestures_ = {};
    EventManager::RemoveListener(Events::EnemiesKiller, this, &TutorialController::OnEnemyKilled);
}

// While a panel shows the chain stands, also after whatever set its speed meanwhile: the pause
// screen's continue, the end of a web's slow.
void TutorialController::Update() {
    // ended_ stands in for the finish panel, which shows only after ended_ is set, and it keeps
    // the chain still from then on.
    if (ended_ || Shown(tutorialShow) || Shown(tutorialWall) || Shown(tutorialRight) || Shown(tutorialUp) ||
        Shown(tutorialAttackEnemies))
        GameManager::speed = 0.f;
    // The steering keys (arrows, WASD, the pad) count as the swipe a direction panel asks for.
    const platform::Bindings& controls = Controls::Active();
    // Keys are read in every frame, panel or not; TakeDirection sorts out the ones that nobody
    // asked for.
    for (auto [action, direction] : {std::pair{Controls::kRight, Direction::Right}, std::pair{Controls::kUp, Direction::Up},
                                     std::pair{Controls::kLeft, Direction::Left}, std::pair{Controls::kDown, Direction::Down}})
        if (controls.Down(action)) TakeDirection(direction);
}

// ---- the chain of steps -----------------------------------------------------------------------------

void TutorialController::Stop() { GameManager::speed = 0.f; }

// The chain marches again. (A pause screen halts the game by its own reason and resumes it itself,
// so nothing here touches the time scale.)
void TutorialController::Resume() { GameManager::speed = speedT; }

void TutorialController::Show(const platform::Ref<platform::GameObject>& panel) {
    if (panel) panel->SetActive(true);
}

void TutorialController::Hide(const platform::Ref<platform::GameObject>& panel) {
    if (panel) panel->SetActive(false);
}

bool TutorialController::Shown(const platform::Ref<platform::GameObject>& panel) const {
    return panel && panel->activeSelf();
}

void TutorialController::InstanceTutorialShow() {
    if (ended_) return;
    Stop();
    Show(tutorialShow);
}

void TutorialController::OnclickCloseTutorialShow() {
    // The Shown test makes a second press harmless: the first one has hidden the panel, so the
    // next step is not scheduled twice.
    if (ended_ || !Shown(tutorialShow)) return;
    ButtonSound();
    Hide(tutorialShow);
    Resume();
    Invoke("InstanceTutorialWall", kToWall, [this] { InstanceTutorialWall(); });
}

void TutorialController::InstanceTutorialWall() {
    if (ended_) return;
    Stop();
    Show(tutorialWall);
}

void TutorialController::OnclickCloseTutorialWall() {
    if (ended_ || !Shown(tutorialWall)) return;
    ButtonSound();
    Hide(tutorialWall);
    Resume();
    Invoke("InstanceTutorialRight", kToRight, [this] { InstanceTutorialRight(); });
}

void TutorialController::InstanceTutorialRight() {
    if (ended_) return;
    Stop();
    Show(tutorialRight);
    // The condition is still None when the panel appears. A swipe right 0.3 s later is therefore
    // dropped, while one at 0.6 s finds Right and closes the panel.
    Invoke("changeDirConditionRight", kConditionDelay, [this] { changeDirConditionRight(); });
}

void TutorialController::changeDirConditionRight() {
    if (!ended_) strDirCondition = Direction::Right;
}

void TutorialController::OnclickCloseTutorialRight() {
    // Cleared at once, so that another swipe right during the 2.1 s march to the next panel
    // neither turns the chain nor schedules that panel again.
    strDirCondition = Direction::None;
    Hide(tutorialRight);
    Resume();
    Invoke("InstanceTutorialUp", kToUp, [this] { InstanceTutorialUp(); });
}

void TutorialController::InstanceTutorialUp() {
    if (ended_) return;
    Stop();
    Show(tutorialUp);
    Invoke("changeDirConditionUp", kConditionDelay, [this] { changeDirConditionUp(); });
}

void TutorialController::changeDirConditionUp() {
    if (!ended_) strDirCondition = Direction::Up;
}

void TutorialController::OnclickCloseTutorialUp() {
    strDirCondition = Direction::None;
    Hide(tutorialUp);
    Resume();
    Invoke("InstanceTutorialAttackEnemies", kToAttack, [this] { InstanceTutorialAttackEnemies(); });
}

void TutorialController::InstanceTutorialAttackEnemies() {
    if (ended_) return;
    Stop();
    Show(tutorialAttackEnemies);
}

void TutorialController::OnclickCloseTutorialAttackEnemies() {
    if (ended_ || !Shown(tutorialAttackEnemies)) return;
    ButtonSound();
    Hide(tutorialAttackEnemies);
    // No next step is scheduled here: the walk goes on only through OnEnemyKilled.
    Resume();
}

// ---- swipes -----------------------------------------------------------------------------------------

void TutorialController::On_SwipeEnd(const platform::Gesture& gesture) { TakeDirection(Directions::FromName(gesture.swipe)); }

void TutorialController::On_TouchDown(const platform::Gesture& gesture) {
    if (!gesture.isOverGui || !gesture.pickedUIElement) return;
    // The touch may land on a child of an arrow button, so the search climbs from the touched
    // element to the root and takes the nearest ButtonMoveController.
    for (platform::Transform* t = &gesture.pickedUIElement->transform(); t; t = t->parent())
        if (auto* arrow = t->gameObject().GetComponent<ButtonMoveController>()) {
            TakeDirection(Directions::AtIndex(arrow->idDir));
            return;
        }
}

void TutorialController::TakeDirection(Direction direction) {
    if (platform::Pause::AnyHeld()) return;  // a swipe over the pause screen steers nothing
    strDir = direction;
    // The test for None is needed because, with no swipe asked for, a direction of None would
    // equal the condition. On the up panel a swipe right fails the second test and leaves the
    // panel open.
    if (strDir == strDirOld || strDir != strDirCondition || strDir == Direction::None) return;
    // The turn is given while the panel still holds the chain; the close below then sets the speed
    // again.
    if (swipeHeroes) swipeHeroes->MoveFollowDir(strDir);
    if (strDirCondition == Direction::Right)
        OnclickCloseTutorialRight();
    else if (strDirCondition == Direction::Up)
        OnclickCloseTutorialUp();
}

// ---- the end ----------------------------------------------------------------------------------------

void TutorialController::OnEnemyKilled(const EventParam&) {
    // A second death within the second changes nothing: with kills at 0 s and 0.4 s the walk still
    // ends once, at 1 s.
    if (ended_ || IsInvoking("EndTutorial")) return;
    Invoke("EndTutorial", kToEnd, [this] { EndTutorial(); });
}

void TutorialController::EndTutorial() {
    if (ended_) return;
    ended_ = true;
    // Whatever step the walk was at, it ends here: no panel of it comes after the finish.
    for (const char* step : {"InstanceTutorialShow", "InstanceTutorialWall", "InstanceTutorialRight",
                             "InstanceTutorialUp", "InstanceTutorialAttackEnemies", "changeDirConditionRight",
                             "changeDirConditionUp"})
        CancelInvoke(step);
    // The finish panel is missing from this list because it is shown just below.
    for (const auto* panel : {&tutorialShow, &tutorialRight, &tutorialUp, &tutorialAttackEnemies, &tutorialWall})
        Hide(*panel);
    GameManager::speed = 0.f;
    Show(tutorialFinish);
    strDirCondition = Direction::None;
    // Has to come before the save, so that the saved state already has the tutorial done.
    CountAsDone();
    // Done is done: a game closed on the finish panel does not start with the tutorial again.
    SaveGameController::SaveGame();
}

void TutorialController::CountAsDone() {
    GameManager::tutorial = GameManager::kTutorialMenuHeroes;
    GameManager::indexMain = kMenuStageWindow;
    GameManager::killStage = 0;
    GameManager::coinStage = 0;
}

void TutorialController::OnclickCloseTut() {
    // Works only after the end, and leaving_ lets just the first press load the scene.
    if (!ended_ || leaving_) return;
    leaving_ = true;  // (the loading scene gives the click)
    GameManager::indexLoading = 1;
    platform::SceneManager::LoadScene("Loading");
}
