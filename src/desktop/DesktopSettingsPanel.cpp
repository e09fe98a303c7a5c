/*
 * Turns presses on the desktop rows into changed settings. A handler edits DesktopSettings, the
 * active bindings or the stored frame pacing and then goes through Changed, which applies, stores
 * and refreshes. Binding is the exception, as it spans frames: OnclickBind notes the action, slot
 * and frame, and Update takes the answer from a later frame. A non-empty listenAction_ means that
 * a binding is pending, and listeningForBinding on DesktopControls mirrors it, so both must change
 * together.
 */
#include "desktop/DesktopSettingsPanel.h"

#include "core/GameManager.h"
#include "desktop/Controls.h"
#include "desktop/DesktopControls.h"
#include "desktop/DesktopSettings.h"
#include "menus/SettingController.h"
#include "menus/SettingPages.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPrefs.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

using platform::Input;
using platform::KeyCode;

const char* DesktopSettingsPanel::ActionTerm(const std::string& action) {
    struct Named {
        const char* action;
        const char* term;
    };
    static constexpr Named kTerms[] = {
        {Controls::kUp, "UIText/Desktop_Action_Up"},           {Controls::kDown, "UIText/Desktop_Action_Down"},
        {Controls::kLeft, "UIText/Desktop_Action_Left"},       {Controls::kRight, "UIText/Desktop_Action_Right"},
        {Controls::kSkill, "UIText/Desktop_Action_Skill"},     {Controls::kPause, "UIText/Desktop_Action_Pause"},
        {Controls::kConfirm, "UIText/Desktop_Action_Confirm"}, {Controls::kBack, "UIText/Desktop_Action_Back"},
        {Controls::kNext, "UIText/Desktop_Action_Next"},       {Controls::kOverlay, "UIText/Desktop_Action_Overlay"},
    };
    for (const Named& n : kTerms)
        if (action == n.action) return n.term;
    // An unknown action gets the page's own title, so callers never receive null.
    return "UIText/Desktop_Controls";
}

// The component is looked up on the panel's object first, so all builders of one panel share an
// instance and their refreshers gather in one list.
DesktopSettingsPanel& DesktopSettingsPanel::On(SettingRows& rows) {
    platform::GameObject& object = rows.panel().gameObject();
    auto* desk = object.GetComponent<DesktopSettingsPanel>();
    if (!desk) {
        desk = object.AddComponent<DesktopSettingsPanel>();
        desk->panel = &rows.panel();
    }
    return *desk;
}

void DesktopSettingsPanel::Start() { Refresh(); }

// Closing the panel (or leaving the menu) ends the listening, and the player's choices reach the
// disk now rather than at the next scene change.
void DesktopSettingsPanel::OnDestroy() {
    // Without this, a panel closed during a pending binding would leave listeningForBinding set.
    // In that case it also runs the refreshers, which must therefore cope with being called during
    // teardown.
    StopListening();
    DesktopControls::SaveSettings();
    platform::PlayerPrefs::Save();
}

// ---- controls -----------------------------------------------------------------------------------------

void DesktopSettingsPanel::OnclickBind(const std::string& action, int slot) {
    // Slot kSlots itself is allowed, because it stands for the pad button after the key slots.
    // Calling this while another binding is pending simply moves the listening to the new action
    // and slot.
    if (!Controls::Active().Find(action) || slot < 0 || slot > platform::Bindings::kSlots) return;
    listenAction_ = action;
    listenSlot_ = slot;
    listenFrame_ = platform::Time::frameCount;  // the key that pressed this button is not the answer
    if (auto* controls = DesktopControls::Instance()) controls->listeningForBinding = true;
    Refresh();
}

void DesktopSettingsPanel::StopListening() {
    // Callers need not check for a pending binding. The action is cleared before Refresh so that
    // the hint returns to its help text.
    if (listenAction_.empty()) return;
    listenAction_.clear();
    if (DesktopControls::HasInstance()) DesktopControls::Instance()->listeningForBinding = false;
    Refresh();
}

void DesktopSettingsPanel::Update() {
    // A slot pressed in frame 500 accepts input from frame 501 on.
    if (listenAction_.empty() || platform::Time::frameCount <= listenFrame_) return;
    auto& bindings = Controls::Active();
    KeyCode key = Input::AnyKeyDown();
    // Escape and Backspace are handled before the pad branch, so they cancel and clear for a pad
    // slot too. It also means that neither can be bound to an action here.
    if (key == KeyCode::Escape) {
        StopListening();
        return;
    }
    const bool pad = listenSlot_ == platform::Bindings::kSlots;
    if (key == KeyCode::Backspace) {
        if (pad) bindings.SetButton(listenAction_, 0, platform::PadButton::None);
        else bindings.SetKey(listenAction_, listenSlot_, KeyCode::None);
    } else if (pad) {
        // Other keyboard keys are ignored while a pad button is awaited, and the listening goes on
        // until a button arrives.
        platform::PadButton button = platform::Gamepad::AnyButtonDown();
        if (button == platform::PadButton::None) return;
        bindings.SetButton(listenAction_, 0, button);
    } else {
        if (key == KeyCode::None) return;
        bindings.SetKey(listenAction_, listenSlot_, key);
    }
    StopListening();
    Changed();
}

void DesktopSettingsPanel::OnclickResetControls() {
    // A pending binding is dropped first, otherwise the next key pressed would overwrite one of
    // the restored defaults.
    StopListening();
    Controls::Active().ResetToDefaults();
    Changed();
}

// ---- settings ---------------------------------------------------------------------------------------

void DesktopSettingsPanel::OnclickToggle(const std::string& which) {
    auto& s = DesktopSettings::Current();
    if (which == "TurnBuffer") s.turnBuffer = !s.turnBuffer;
    else if (which == "ReducedMotion") s.reducedMotion = !s.reducedMotion;
    else if (which == "LargeText") s.largeText = !s.largeText;
    else if (which == "RecordRuns") s.recordRuns = !s.recordRuns;
    else if (which == "Fullscreen" || which == "Vsync") {
        platform::Window* window = platform::Window::Active();
        if (which == "Fullscreen") {
            if (window) window->ToggleFullscreen();
        } else {
            // The pacing is read, changed and stored as a whole, so the frame cap kept beside
            // vsync survives. It is stored even when there is no active window.
            platform::FramePacing pacing = platform::WindowPrefs::StoredPacing();
            pacing.vsync = !pacing.vsync;
            platform::WindowPrefs::StorePacing(pacing);
            if (window) window->SetPacing(pacing);
        }
    }
    Changed();
}

void DesktopSettingsPanel::OnclickStep(Stepper which, int direction) {
    auto& s = DesktopSettings::Current();
    // Only the sign counts: 3 moves one step up, and so does 0.
    direction = direction < 0 ? -1 : 1;
    switch (which) {
        case Stepper::Swipe:
            s.swipeThreshold = std::clamp(s.swipeThreshold + direction * kSwipeStep, DesktopSettings::kMinSwipeThreshold,
                                          DesktopSettings::kMaxSwipeThreshold);
            break;
        case Stepper::Effects:
        case Stepper::Music: {
            // The references let one path serve both volumes. The switch is derived from the level
            // after the step: 10 down to 0 turns it off, 0 up to 10 turns it on.
            int& level = which == Stepper::Effects ? s.volumeEffects : s.volumeMusic;
            int& onOff = which == Stepper::Effects ? GameManager::key_sound : GameManager::key_music;
            level = std::clamp(level + direction * kVolumeStep, 0, 100);
            onOff = level > 0 ? 1 : 0;  // the audio controller follows the switches every frame
            if (panel) {
                panel->SetSound();
                panel->SetMusic();
            }
            break;
        }
        case Stepper::Language: {
            auto languages = platform::Localization::Languages();
            // An empty list would make the modulo below divide by zero.
            if (languages.empty()) break;
            // Stepping starts from the language in use, so it also works while s.language is
            // empty, and it leaves a concrete name there.
            std::string now = platform::Localization::CurrentLanguage();
            long at = std::find(languages.begin(), languages.end(), now) - languages.begin();
            long n = static_cast<long>(languages.size());
            // Wraps at both ends. The extra + n is needed because % keeps the sign in C++: with
            // two languages, one step down from 0 gives (-1 + 2) % 2 = 1.
            s.language = languages[static_cast<size_t>(((at + direction) % n + n) % n)];
            break;
        }
        case Stepper::FpsCap: {
            platform::FramePacing pacing = platform::WindowPrefs::StoredPacing();
            long at = std::find(kFpsCaps.begin(), kFpsCaps.end(), pacing.fpsCap) - kFpsCaps.begin();
            // A stored cap that is not in the list, such as 75, counts as the first entry, so a
            // step up from it gives 30.
            if (at >= static_cast<long>(kFpsCaps.size())) at = 0;
            // Unlike the languages, the caps stop at the ends: a step up from 144 stays at 144.
            at = std::clamp(at + direction, 0L, static_cast<long>(kFpsCaps.size()) - 1);
            pacing.fpsCap = kFpsCaps[static_cast<size_t>(at)];
            platform::WindowPrefs::StorePacing(pacing);
            if (platform::Window* window = platform::Window::Active()) window->SetPacing(pacing);
            break;
        }
    }
    Changed();
}

// Apply runs before Refresh so that text looked up during the refresh is already in a newly chosen
// language.
void DesktopSettingsPanel::Changed() {
    DesktopSettings::Current().Apply();
    DesktopControls::SaveSettings();
    Refresh();
}

void DesktopSettingsPanel::Refresh() {
    for (auto& refresh : refreshers) refresh();
    // The refreshers have run by now, so rows are updated even if no hint was built.
    if (!hint) return;
    if (listenAction_.empty()) {
        hint->SetTerm("UIText/Desktop_BindHelp");
        return;
    }
    // The action's name is translated here and passed in as finished text, so it is only as
    // current as the last Refresh.
    hint->SetTerm(listenSlot_ == platform::Bindings::kSlots ? "UIText/Desktop_PressButton" : "UIText/Desktop_PressKey",
                  {platform::Localization::Get(ActionTerm(listenAction_))});
}
