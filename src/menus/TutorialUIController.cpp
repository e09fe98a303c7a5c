#include "menus/TutorialUIController.h"

#include "core/GameManager.h"
#include "menus/MainController.h"
#include "menus/SystemHeroController.h"
#include "menus/WindowStage.h"
#include "platform/time/Tween.h"

namespace {

constexpr float kNudgeScale = 1.3f;
constexpr float kNudgeTime = 0.12f;

}  // namespace

void TutorialUIController::MainControllerTut(MainController* main, int id) {
    _main = main;
    ShowImgFollowID(id == 0 ? kHeroTab : kFightTab);
    isStart = true;
}

void TutorialUIController::SystemHeroTut(SystemHeroController* systemHero, int id) {
    _systemHero = systemHero;
    ShowImgFollowID(id == 0 ? kAwaken : kCloseHeroes);
    isStart = true;
}

void TutorialUIController::WindowStage(::WindowStage* window, int id) {
    _windowStage = window;
    ShowImgFollowID(id == 0 ? kContinue : kBattle);
    isStart = true;
}

void TutorialUIController::ShowImgFollowID(int picture) {
    picture_ = picture;
    for (int i = 0; i < static_cast<int>(allTut.size()); ++i)
        if (allTut[i]) allTut[i]->SetActive(i == picture);
}

// The walk, row by row: the first row matching (tutorial, tutorialNoSave) is performed, then the
// hand goes. A row whose screen is gone does nothing and the hand stays, as for no row at all.
void TutorialUIController::OnclickHand() {
    if (!isStart) return;
    int& tutorial = GameManager::tutorial;
    int& step = GameManager::tutorialNoSave;
    if (tutorial == GameManager::kTutorialMenuHeroes && step == 0) {
        if (!_main) return;
        step = 1;
        _main->OnclickHero();
    } else if (tutorial == GameManager::kTutorialMenuHeroes && step == 1) {
        if (!_systemHero) return;
        tutorial = GameManager::kTutorialMenuBattle;
        step = 10;
        _systemHero->OnclickUpgradeTierHero();
        if (_systemHero && _systemHero->btnClose) _systemHero->ShowTutorial(*_systemHero->btnClose, 1);
    } else if (tutorial == GameManager::kTutorialMenuBattle && step == 10) {
        if (!_systemHero) return;
        step = 0;
        _systemHero->OnclickBackTutorial();
    } else if (tutorial == GameManager::kTutorialMenuBattle && step == 0) {
        if (!_main) return;
        step = 1;
        _main->OnclickFight();
    } else if (tutorial == GameManager::kTutorialMenuBattle && step == 1) {
        if (!_windowStage) return;
        step = 2;
        _windowStage->OnclickContinue();
        _windowStage->AfterTutorialContinue();
    } else if (tutorial == GameManager::kTutorialMenuBattle && step == 2) {
        if (!_windowStage) return;
        tutorial = GameManager::kTutorialDone;
        step = 10;
        _windowStage->OnclickBattle();
    } else {
        return;
    }
    Close();
}

void TutorialUIController::Close() { platform::Destroy(&gameObject()); }

void TutorialUIController::OnclickBeside() {
    if (!hand) return;
    platform::Tween::Scale(hand.get(), platform::Vector3{kNudgeScale, kNudgeScale, 1.f}, kNudgeTime).Loops(2, platform::LoopType::Yoyo);
}
