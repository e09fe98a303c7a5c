// The stage's flow: the Ready moment, the win, the loss, pausing and resuming.
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "desktop/Controls.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/pickups/EffectMap.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/scene/Resources.h"
#include "platform/time/Pause.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioController.h"

using platform::Pause;
using platform::PauseReason;

namespace {

AudioController* Audio() { return AudioController::HasInstance() ? AudioController::Instance() : nullptr; }

// Every live enemy that moves a chain (singles and chain heads).
template <class Fn> void ForEachMovingEnemy(Fn fn) {
    for (const auto& enemy : GameManager::AllEnemies)
        if (enemy)
            if (auto* movement = enemy->GetComponent<MovementEnemies>()) fn(*movement);
}

}  // namespace

void UIGamePlay::OnEnable() { EventManager::RegisterListener(Events::Win, this, &UIGamePlay::ShowWin); }
void UIGamePlay::OnDisable() { EventManager::RemoveListener(Events::Win, this, &UIGamePlay::ShowWin); }

void UIGamePlay::SetChild(platform::GameObject& child) {
    if (!pointMid) return;
    child.transform().SetParent(&pointMid->transform(), false);
    child.transform().SetLocalScale({1.f, 1.f, 1.f});
    child.transform().SetLocalPosition({0.f, 0.f, 0.f});
    if (auto* rect = child.GetComponent<platform::RectTransform>()) rect->anchoredPosition = {};
}

// ---- Ready ------------------------------------------------------------------------------------------

bool UIGamePlay::ready() const { return Pause::IsHeld(PauseReason::Ready); }

void UIGamePlay::StartReady() {
    Pause::Hold(PauseReason::Ready, this);
    StartRoutine(RunReady());
}

// Real time: the game's own time stands still meanwhile.
platform::Routine UIGamePlay::RunReady() {
    co_await platform::WaitUnscaled(kReadySeconds);
    Pause::Release(PauseReason::Ready);
}

// The panel shows while Ready is held; a steering request (which releases it) hides it.
void UIGamePlay::UpdateReady() {
    if (!readyPanel) return;
    bool show = ready();
    if (readyPanel->activeSelf() != show) readyPanel->SetActive(show);
    if (show && textReady && textReady->text.empty()) textReady->SetText(MapTitle(crrStage));
}

// ---- the win ----------------------------------------------------------------------------------------

void UIGamePlay::Win() {
    if (GameManager::isWin) return;  // kills after the target change nothing
    GameManager::isMagnet = true;
    GameManager::isWin = true;
    if (effectMap) effectMap->TreasureWin();
    drain_ = StartRoutine(RunTimeEnd());
}

platform::Routine UIGamePlay::RunTimeEnd() {
    for (int step = 0; step < kDrainSteps; ++step) {
        co_await platform::Wait(kDrainStep);
        timeEnd -= kDrainStep;
        if (clipEnemiesDeath) clipEnemiesDeath->fillAmount = std::max(timeEnd, 0.f) / kTimeEnd;
    }
    drain_ = 0;
    ShowUIWin();
}

void UIGamePlay::ShowWin(const EventParam&) {
    if (GameManager::isWin) ShowUIWin();  // only while the stage is finishing
}

void UIGamePlay::ShowUIWin() {
    if (isWin) return;
    isWin = true;
    if (drain_ != 0) {
        StopRoutine(drain_);
        drain_ = 0;
    }
    GameManager::speed = 0.f;
    platform::GameObject* screen = platform::Resources::Instantiate(kWinScreen, pointMid ? &pointMid->transform() : nullptr);
    if (!screen) return;
    if (auto* win = screen->GetComponent<SystemWin>()) win->pointMid = pointMid;
    SetChild(*screen);
    openScreen_ = screen;
}

// ---- the loss ---------------------------------------------------------------------------------------

void UIGamePlay::Lose() {
    if (isLose || isWin) return;
    isLose = true;
    SetCountHero(0);
    GameManager::speed = 0.f;
    StartRoutine(ShowUILose());
}

platform::Routine UIGamePlay::ShowUILose() {
    co_await platform::Wait(kLoseDelay);
    if (auto* audio = Audio()) audio->SoundLose();
    platform::GameObject* screen = platform::Resources::Instantiate(kLoseScreen, pointMid ? &pointMid->transform() : nullptr);
    if (!screen) co_return;
    if (auto* lose = screen->GetComponent<SystemLose>())
        lose->InitParam(countEnemiesDeath, pointMid ? &pointMid->transform() : nullptr, listHeroStart);
    SetChild(*screen);
    openScreen_ = screen;
}

// ---- pausing ----------------------------------------------------------------------------------------

bool UIGamePlay::paused() const { return Pause::IsHeld(PauseReason::PauseScreen); }

void UIGamePlay::OnclickPause() {
    if (playerPause && !isLose && !GameManager::isWin && playerPause(!paused())) return;
    if (paused()) {
        Continue();
        return;
    }
    // Once the stage is decided there is nothing to pause: the lose and win screens take over.
    if (isLose || GameManager::isWin) return;
    if (auto* audio = Audio()) audio->SoundButtonAll();
    Pause::Release(PauseReason::Ready);  // a pause during Ready resumes straight into play
    Pause::Hold(PauseReason::PauseScreen, this);
    GameManager::speed = 0.f;
    ForEachMovingEnemy([](MovementEnemies& m) { m.StopNow(); });
    if (imagePause) imagePause->sprite = kResumeArt;
    platform::GameObject* screen = platform::Resources::Instantiate(kPauseScreen, pointMid ? &pointMid->transform() : nullptr);
    if (!screen) return;
    if (auto* pause = screen->GetComponent<SystemPause>()) pause->_UIGamePlay = this;
    SetChild(*screen);
    openScreen_ = screen;
}

void UIGamePlay::Continue() {
    if (playerPause && playerPause(false)) return;
    Pause::Release(PauseReason::PauseScreen);
    GameManager::speed = isLose ? 0.f : curSpeedHero;
    checkSound();
    ForEachMovingEnemy([](MovementEnemies& m) { m.Continue(); });
    if (swipeHeroes && swipeHeroes->isSlow) SlowSpeed(SwipeHeroes::kSlowPercent);  // a web still holds it
    if (imagePause) imagePause->sprite = kPauseArt;
    if (openScreen_ && openScreen_->GetComponent<SystemPause>()) {
        platform::Destroy(openScreen_.get());
        openScreen_ = nullptr;
    }
}

// The pause keys (Esc and P, the pad's Start, or what the player bound instead) pause and resume,
// as the pause button does.
void UIGamePlay::UpdateKeys() {
    // Nearly every frame nothing was pressed; asking the bindings by name costs a search.
    if (platform::Input::AnyKeyDown() == platform::KeyCode::None &&
        platform::Gamepad::AnyButtonDown() == platform::PadButton::None)
        return;
    if (Controls::Active().Down(Controls::kPause)) OnclickPause();
}

// Going to the background (or losing focus) opens the pause while the stage runs; not once it is
// lost or won, nor over another halt (a screen that halts the game already). During Ready it pauses
// too: Ready would otherwise run out while the player is away and the stage start without them.
void UIGamePlay::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus || isLose || GameManager::isWin || paused()) return;
    if (ready()) Pause::Release(PauseReason::Ready);
    if (!Pause::AnyHeld()) OnclickPause();
}
