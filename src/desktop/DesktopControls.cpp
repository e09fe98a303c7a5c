#include "desktop/DesktopControls.h"

#include "core/GameManager.h"
#include "desktop/Controls.h"
#include "desktop/DesktopSettings.h"
#include "desktop/DevOverlay.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Pause.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFocus.h"

#include <cstring>

using platform::UiFocus;

void DesktopControls::LoadAndApply() {
    auto& settings = DesktopSettings::Current();
    settings.Load();
    settings.Apply();
    Controls::Active().Load(Controls::kStoreKey);
}

void DesktopControls::SaveSettings() {
    DesktopSettings::Current().Save();
    Controls::Active().Save(Controls::kStoreKey);
}

void DesktopControls::Awake() {
    LoadAndApply();
    overlay_ = gameObject().AddComponent<DevOverlay>();
}

DevOverlay* DesktopControls::overlay() const { return overlay_.get(); }

SwipeHeroes* DesktopControls::StageChain() {
    auto& engine = platform::Engine::Current();
    // One search per scene: the chain is built with its stage and lives as long as it.
    if (!chain_ && engine.activeSceneName() != chainScene_) {
        chainScene_ = engine.activeSceneName();
        if (auto* found = engine.FindObjectOfType<SwipeHeroes>()) chain_ = platform::Ref<SwipeHeroes>(found);
    }
    return chain_.get();
}

bool DesktopControls::MenuKeysActive() {
    using platform::Pause;
    using platform::PauseReason;
    SwipeHeroes* chain = StageChain();
    if (!chain || !chain->isActiveAndEnabled()) return true;
    // The first-play tutorial steers the chain itself (its panels take the keys' directions), a
    // decided stage (its lose or win screen) has only buttons left, and a chain held still (a
    // panel over the stage: the tutorial's finish) is not being steered.
    if (GameManager::tutorial == 0 || GameManager::isWin || chain->isStop) return true;
    if (GameManager::speed == 0.f && !Pause::IsHeld(PauseReason::Ready)) return true;
    for (PauseReason r : {PauseReason::PauseScreen, PauseReason::HelpPanel, PauseReason::ResultScreen,
                          PauseReason::TutorialPanel, PauseReason::FocusLoss, PauseReason::Advert, PauseReason::SocialScreen})
        if (Pause::IsHeld(r)) return true;
    return false;
}

bool DesktopControls::PressBack() {
    auto candidates = UiFocus::Candidates();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const std::string& name = (*it)->gameObject().name;
        for (const char* back : kBackButtons)
            if (name == back) return (*it)->Click();
    }
    return false;
}

// In a stage, a key that both pauses and backs out (Escape) is the stage's pause key: its HUD
// pauses and resumes on it, and a second meaning would undo what the first did. Nor does Back
// leave a result screen: that is a choice (replay, or end the run) a player makes by pressing it.
bool DesktopControls::BackAllowed(const platform::Bindings& c) {
    if (!StageChain()) return true;
    return !c.Down(Controls::kPause) && !platform::Pause::IsHeld(platform::PauseReason::ResultScreen);
}

void DesktopControls::Update() {
    if (listeningForBinding) return;
    const platform::Bindings& c = Controls::Active();
    if (c.Down(Controls::kOverlay) && overlay_) overlay_->Toggle();
    if (!MenuKeysActive()) return;
    if (c.Down(Controls::kUp)) UiFocus::Move({0.f, -1.f});
    else if (c.Down(Controls::kDown)) UiFocus::Move({0.f, 1.f});
    else if (c.Down(Controls::kLeft)) UiFocus::Move({-1.f, 0.f});
    else if (c.Down(Controls::kRight)) UiFocus::Move({1.f, 0.f});
    else if (c.Down(Controls::kNext)) UiFocus::Next(platform::Input::GetKey(platform::KeyCode::Shift) ? -1 : 1);
    else if (c.Down(Controls::kConfirm)) UiFocus::Activate();
    else if (c.Down(Controls::kBack) && BackAllowed(c)) PressBack();
}
