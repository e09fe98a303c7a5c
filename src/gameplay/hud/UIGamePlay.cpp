#include "gameplay/hud/UIGamePlay.h"

#include "core/GameManager.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "services/AudioController.h"

#include <fmt/format.h>

namespace {

AudioController* Audio() { return AudioController::HasInstance() ? AudioController::Instance() : nullptr; }

// Every live enemy that moves a chain (singles and chain heads).
template <class Fn> void ForEachMovingEnemy(Fn fn) {
    for (const auto& enemy : GameManager::AllEnemies)
        if (enemy)
            if (auto* movement = enemy->GetComponent<MovementEnemies>()) fn(*movement);
}

}  // namespace

void UIGamePlay::Awake() {
    platform::Pause::ReleaseAll();  // the stage opens running
    GameManager::AllEnemies.clear();
    GameManager::speed = curSpeedHero;
    GameManager::isMagnet = false;
    GameManager::isWin = false;
    GameManager::isMSGamePlay = true;
    listHeroStart = GameManager::listHeroBattle;
    swipeHeroes = GetComponent<SwipeHeroes>();
    SetBuffGamePlay();
}

void UIGamePlay::SetBuffGamePlay() {
    if (GameManager::idBuffGamePlay[GameManager::kBoostSpeed] != 0) BuffSpeed();
}

void UIGamePlay::BuffSpeed() {
    curSpeedHero = kBoostedSpeed;
    GameManager::speed = kBoostedSpeed;
}

void UIGamePlay::SlowSpeed(int percent) {
    if (isLose || paused()) return;
    GameManager::speed = curSpeedHero - curSpeedHero * static_cast<float>(percent) / 100.f;
}

void UIGamePlay::AfterSlowSpeed() { GameManager::speed = isLose || paused() ? 0.f : curSpeedHero; }

void UIGamePlay::SetCountHero(int countHero) {
    if (textTotalHero) textTotalHero->SetText(fmt::format("{}/{}", countHero, GameManager::maxHeroBattle));
}

// ---- losing -----------------------------------------------------------------------------------------

void UIGamePlay::Lose() {
    if (isLose) return;
    isLose = true;
    SetCountHero(0);
    GameManager::speed = 0.f;
    StartRoutine(ShowUILose());
}

platform::Routine UIGamePlay::ShowUILose() {
    co_await platform::Wait(kLoseDelay);
    if (auto* audio = Audio()) audio->SoundLose();
    ShowLosePanel();
}

// Until the lose screen arrives: a dimmed panel with one way out, back to the menu.
void UIGamePlay::ShowLosePanel() {
    if (!pointMid) return;
    platform::GameObject* panel = platform::ui::MakeStretch(pointMid->transform(), "systemLose");
    auto* dim = panel->AddComponent<platform::Image>();
    dim->color = platform::Color::Hex(0x0b0812, 0.6f);
    platform::ui::MakeButton(panel->transform(), "OnclickBack", "UI/Button", {0.f, -120.f}, {480.f, 168.f}, *this,
                             &UIGamePlay::OnclickBack, "UIText/Back", 64.f);
}

void UIGamePlay::OnclickBack() {
    if (auto* audio = Audio()) audio->SoundButtonAll();
    GameManager::indexLoading = 0;
    platform::SceneManager::LoadScene("Loading");
}

// ---- pausing ----------------------------------------------------------------------------------------

bool UIGamePlay::paused() const { return platform::Pause::IsHeld(platform::PauseReason::PauseScreen); }

void UIGamePlay::OnclickPause() {
    if (paused()) {
        Continue();
        return;
    }
    // Once the stage is decided there is nothing to pause: the lose and win screens take over.
    if (isLose || GameManager::isWin) return;
    if (auto* audio = Audio()) audio->SoundButtonAll();
    platform::Pause::Hold(platform::PauseReason::PauseScreen, this);
    GameManager::speed = 0.f;
    ForEachMovingEnemy([](MovementEnemies& m) { m.StopNow(); });
    if (imagePause) imagePause->sprite = kResumeArt;
}

void UIGamePlay::Continue() {
    platform::Pause::Release(platform::PauseReason::PauseScreen);
    GameManager::speed = isLose ? 0.f : curSpeedHero;
    ForEachMovingEnemy([](MovementEnemies& m) { m.Continue(); });
    if (swipeHeroes && swipeHeroes->isSlow) SlowSpeed(SwipeHeroes::kSlowPercent);  // a web still holds it
    if (imagePause) imagePause->sprite = kPauseArt;
}

// Going to the background (or losing focus) opens the pause, unless something has halted the game
// already or the stage is decided.
void UIGamePlay::OnApplicationPause(bool) {
    if (!platform::Pause::AnyHeld() && !isLose && !GameManager::isWin) OnclickPause();
}
