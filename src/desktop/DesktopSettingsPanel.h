#pragma once
// The desktop's own settings pages, opened from the settings panel ("More settings"): Controls
// (every action's two keys and pad button, rebound by pressing the slot and then the new key,
// reset to defaults), Play (swipe distance, the turn buffer), Access (reduced motion, larger
// text, the effects and music volumes, the language) and Window (fullscreen, vsync, frame rate
// limit). Every change takes effect at once and is stored (DesktopSettings, Controls, WindowPrefs);
// nothing here touches a key of the stored progress.
//
// The volumes are levels under the sound and music switches of the settings panel: a switch that
// is off still silences its kind, and setting a level to 0 turns its switch off (raising it from
// 0 turns it back on), so "off" and "0" never disagree.
//
// Template "UIMain/settingDesktop" (desktop/templates.cpp); buttons are named after their handlers
// like every button of the game ("OnclickTab(0)", "OnclickBind(Up,1)", "OnclickStep(Music,1)").
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class DesktopSettingsPanel : public platform::Component {
public:
    static constexpr const char* kTemplate = "UIMain/settingDesktop";
    enum class Page { Controls, Play, Access, Window, Count };
    // The steppers: what each +/- changes.
    enum class Stepper { Swipe, Effects, Music, Language, FpsCap };
    static constexpr int kSwipeStep = 5;
    static constexpr int kVolumeStep = 10;
    static constexpr std::array<int, 6> kFpsCaps{0, 30, 60, 90, 120, 144};

    // The term that names an action on the controls page.
    static const char* ActionTerm(const std::string& action);
    // Opens the pages on a canvas of their own, over every other screen.
    static DesktopSettingsPanel* Open();
    static constexpr int kSortingOrder = 50;

    void OnclickTab(int page);
    void OnclickClose();
    // Listens for the next key (slot 0, 1) or pad button (slot 2) for the action.
    void OnclickBind(const std::string& action, int slot);
    void OnclickResetControls();
    void OnclickToggle(const std::string& which);  // "TurnBuffer", "ReducedMotion", "LargeText", "Fullscreen", "Vsync"
    void OnclickStep(Stepper which, int direction);

    Page page() const { return page_; }
    bool listening() const { return !listenAction_.empty(); }
    // Every label of the pages from the settings as they are now.
    void Refresh();

    void Update() override;
    void OnDestroy() override;

    // ---- built by the template -------------------------------------------------------------------
    std::array<platform::Ref<platform::GameObject>, static_cast<size_t>(Page::Count)> pages;
    std::array<platform::Ref<platform::Image>, static_cast<size_t>(Page::Count)> tabs;
    platform::Ref<platform::Text> hint;  // what the panel is waiting for
    // Refreshers: each sets one label or bar from the settings.
    std::vector<std::function<void()>> refreshers;

private:
    void StopListening();
    void Changed();  // applies, stores, refreshes
    Page page_ = Page::Controls;
    std::string listenAction_;
    int listenSlot_ = 0;
    uint64_t listenFrame_ = 0;
};
