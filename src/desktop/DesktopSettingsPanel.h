#pragma once
// The desktop's rows on the settings panel ("UIMain/setting", whose pages any module fills through
// SettingPages): on the sound page the effects and music volumes; a Controls page (every action's
// two keys and pad button, rebound by pressing the slot and then the new key, a reset, then the
// swipe distance and the turn buffer); an Access page (reduced motion, larger text, the language,
// then the window: fullscreen, vsync, frame rate limit). Every change takes effect at once and is
// stored (DesktopSettings, Controls, WindowPrefs); nothing here touches a key of the progress.
//
// The volumes are levels under the sound and music switches: a switch that is off still silences
// its kind, and a level brought to 0 turns its switch off (raising it from 0 turns it back on), so
// "off" and "0" never disagree.
//
// One of these components sits on the settings panel's object (added by the first of the
// builders); it refreshes the rows' values and listens for the key to bind. Buttons are named after
// their handlers: "OnclickBind(Up,1)", "OnclickToggle(ReducedMotion)", "OnclickVolumeMusicNext".
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Text;
}  // namespace platform

class SettingController;
class SettingRows;

class DesktopSettingsPanel : public platform::Component {
public:
    // What each pair of arrows changes.
    enum class Stepper { Swipe, Effects, Music, Language, FpsCap };
    static constexpr int kSwipeStep = 5;
    static constexpr int kVolumeStep = 10;
    static constexpr std::array<int, 6> kFpsCaps{0, 30, 60, 90, 120, 144};
    static constexpr const char* kControlsPage = "UIText/Desktop_Controls";
    static constexpr const char* kAccessPage = "UIText/Desktop_Access";

    // The one on the panel the rows are built for (added on first use).
    static DesktopSettingsPanel& On(SettingRows& rows);
    // The term that names an action on the controls page.
    static const char* ActionTerm(const std::string& action);

    // Listens for the next key (slot 0, 1) or pad button (slot 2) for the action.
    void OnclickBind(const std::string& action, int slot);
    void OnclickResetControls();
    void OnclickToggle(const std::string& which);  // "TurnBuffer", "ReducedMotion", "LargeText", "Fullscreen", "Vsync"
    void OnclickStep(Stepper which, int direction);

    bool listening() const { return !listenAction_.empty(); }
    bool ListeningTo(const std::string& action, int slot) const { return listenAction_ == action && listenSlot_ == slot; }
    // Every value on the rows from the settings as they are now.
    void Refresh();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- built by the rows' builders -----------------------------------------------------------------
    platform::Ref<SettingController> panel;
    platform::Ref<platform::Text> hint;  // over the bindings: what the page is waiting for
    std::vector<std::function<void()>> refreshers;

private:
    void StopListening();
    void Changed();  // applies, stores, refreshes
    std::string listenAction_;
    int listenSlot_ = 0;
    uint64_t listenFrame_ = 0;
};
