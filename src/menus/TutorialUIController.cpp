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

// The walk's rows by (tutorial, tutorialNoSave), each with the screen it needs.
TutorialUIController::Row TutorialUIController::MatchingRow() const {
    const int tutorial = GameManager::tutorial, step = GameManager::tutorialNoSave;
    if (tutorial == GameManager::kTutorialMenuHeroes) {
        if (step == 0) return _main ? Row::OpenHeroes : Row::None;
        if (step == 1) return _systemHero ? Row::Awaken : Row::None;
    } else if (tutorial == GameManager::kTutorialMenuBattle) {
        if (step == 10) return _systemHero ? Row::CloseHeroes : Row::None;
        if (step == 0) return _main ? Row::OpenFight : Row::None;
        if (step == 1) return _windowStage ? Row::Continue : Row::None;
        if (step == 2) return _windowStage ? Row::Battle : Row::None;
    }
    return Row::None;
}

// The first row matching (tutorial, tutorialNoSave) is performed, then the hand goes. A row whose
// screen this hand does not have counts as no row: the hand stays and does nothing.
void TutorialUIController::OnclickHand() {
    if (!isStart) return;
    int& tutorial = GameManager::tutorial;
    int& step = GameManager::tutorialNoSave;
    switch (MatchingRow()) {
        case Row::OpenHeroes:
            step = 1;
            _main->OnclickHero();
            break;
        case Row::Awaken:
            tutorial = GameManager::kTutorialMenuBattle;
            step = 10;
            _systemHero->OnclickUpgradeTierHero();
            if (_systemHero && _systemHero->btnClose) _systemHero->ShowTutorial(*_systemHero->btnClose, 1);
            break;
        case Row::CloseHeroes:
            step = 0;
            _systemHero->OnclickBackTutorial();
            break;
        case Row::OpenFight:
            step = 1;
            _main->OnclickFight();
            break;
        case Row::Continue:
            step = 2;
            _windowStage->OnclickContinue();
            _windowStage->AfterTutorialContinue();
            break;
        case Row::Battle:
            tutorial = GameManager::kTutorialDone;
            step = 10;
            _windowStage->OnclickBattle();
            break;
        case Row::None: return;
    }
    Close();
}

// A hand that can lead on holds back every other touch; a stale one (its step gone by, or its
// screen) stays but lets the player play on, so it never locks the menu.
void TutorialUIController::Update() {
    if (catcher) catcher->SetActive(isStart && MatchingRow() != Row::None);
}

void TutorialUIController::Close() { platform::Destroy(&gameObject()); }

void TutorialUIController::OnclickBeside() {
    if (!hand) return;
    platform::Tween::Scale(hand.get(), platform::Vector3{kNudgeScale, kNudgeScale, 1.f}, kNudgeTime).Loops(2, platform::LoopType::Yoyo);
}
