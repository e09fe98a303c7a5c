// The desktop's pages and rows on the settings panel (see DesktopSettingsPanel): built through
// SettingPages, so the panel's look, scrolling and page buttons are the panel's own.
#include "desktop/Controls.h"
#include "desktop/DesktopSettings.h"
#include "desktop/DesktopSettingsPanel.h"
#include "menus/MenuWidgets.h"
#include "menus/SettingController.h"
#include "menus/SettingPages.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPrefs.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

namespace {

namespace ui = platform::ui;
using Panel = DesktopSettingsPanel;
using platform::Vector2;

constexpr const char* kEmptySlot = "—";
constexpr Vector2 kKeySlot{170.f, 96.f};
constexpr Vector2 kPadSlot{170.f, 96.f};
constexpr float kBindingLabelSize = 40.f;  // the action's name beside its three slots
constexpr float kSlotGap = 8.f;
constexpr float kWideChoice = 520.f;  // a choice whose values are words, not numbers

// What a slot shows: the key's name (the one longer than a slot shortened as keyboards print it),
// or the pad button's short name.
std::string KeyLabel(platform::KeyCode k) {
    if (k == platform::KeyCode::None) return kEmptySlot;
    if (k == platform::KeyCode::Backspace) return "Bksp";
    return std::string(platform::Input::KeyName(k));
}
// The buttons with their own case get a label short enough for a slot 170 units wide; the others
// show the name the Gamepad class gives them.
std::string PadLabel(platform::PadButton b) {
    using platform::PadButton;
    switch (b) {
        case PadButton::None: return kEmptySlot;
        case PadButton::LeftShoulder: return "LB";
        case PadButton::RightShoulder: return "RB";
        case PadButton::LeftStickPress: return "LS";
        case PadButton::RightStickPress: return "RS";
        case PadButton::DPadUp: return "D-pad ↑";
        case PadButton::DPadDown: return "D-pad ↓";
        case PadButton::DPadLeft: return "D-pad ←";
        case PadButton::DPadRight: return "D-pad →";
        case PadButton::StickUp: return "Stick ↑";
        case PadButton::StickDown: return "Stick ↓";
        case PadButton::StickLeft: return "Stick ←";
        case PadButton::StickRight: return "Stick →";
        default: return std::string(platform::Gamepad::ButtonName(b));
    }
}

// A slot of a binding row at `right` from the row's right edge; its label follows the bindings.
void Slot(platform::Transform& row, Panel& desk, const std::string& name, float right, Vector2 size,
          std::function<void()> click, std::function<std::string()> label) {
    // The name is more than a label for the object: the refresher below compares it with the
    // OnclickBind(action,slot) pattern to learn whether this slot is the one waiting.
    platform::Button* b = ui::MakeButton(row, name, menu_ui::kButton, {}, size, *desk.panel, std::move(click));
    menu_ui::Place(b, {1.f, 0.5f}, {-right, 0.f}, size);
    platform::Text* text = ui::MakeText(b->transform(), "Label", "", {}, size, 34.f, false);
    text->outline = 2.5f;
    text->wrap = false;
    text->gameObject().GetComponent<platform::RectTransform>()->SetStretch(4.f, 6.f, 4.f, 6.f);
    // The label starts empty and gets its text when the panel runs its refreshers. The text is
    // held by a Ref and checked, so a refresher that outlives its row does nothing; the panel is
    // held as a plain pointer, which relies on the list being the panel's own member.
    desk.refreshers.push_back([ref = platform::Ref<platform::Text>(text), label, d = &desk, name] {
        if (!ref) return;
        // The slot waiting for its key says so.
        bool waiting = false;
        // The loop runs up to and including kSlots because that index stands for the pad slot,
        // after the key slots. With two key slots, "OnclickBind(Up,0)" and "OnclickBind(Up,1)" are
        // keys and "OnclickBind(Up,2)" is the pad.
        for (const auto& action : Controls::Active().Actions())
            for (int slot = 0; slot <= platform::Bindings::kSlots; ++slot)
                waiting = waiting || (d->ListeningTo(action, slot) && name == fmt::format("OnclickBind({},{})", action, slot));
        ref->SetText(waiting ? "…" : label());
    });
}

// The click only passes `which` to the panel, so that string must be one OnclickToggle knows. The
// picture is not flipped here: the refresher asks `on` for the current value, so the switch shows
// the setting itself and not a count of presses.
void Toggle(SettingRows& rows, Panel& desk, const char* term, const std::string& which, std::function<bool()> on) {
    platform::Image* image = rows.Switch(fmt::format("OnclickToggle({})", which), term, "",
                                         [d = &desk, which] { d->OnclickToggle(which); });
    desk.refreshers.push_back([img = platform::Ref<platform::Image>(image), p = desk.panel, on] {
        if (img && p) p->SetSwitch(img.get(), on());
    });
}

// A value between arrows; with `share`, a bar under it shows where in its range it is.
// A wide one (`controlWidth` past the usual) makes room for values that are words.
void Stepper(SettingRows& rows, Panel& desk, const char* handler, const char* term, const char* icon, Panel::Stepper which,
             std::function<std::string()> value, std::function<float()> share = {},
             float controlWidth = SettingRows::kControlWidth) {
    // The arrows send -1 and +1; how far a step goes and where it ends is left to OnclickStep.
    platform::Text* shown = rows.Choice(handler, term, icon, [d = &desk, which] { d->OnclickStep(which, -1); },
                                        [d = &desk, which] { d->OnclickStep(which, 1); }, controlWidth);
    shown->wrap = false;
    // Wide controls hold words, which run longer than numbers, so their font is slightly smaller.
    shown->fontSize = controlWidth > SettingRows::kControlWidth ? 34.f : 36.f;
    desk.refreshers.push_back([ref = platform::Ref<platform::Text>(shown), value] {
        if (ref) ref->SetText(value());
    });
    // An empty function means no bar, as for the language, whose values have no meaningful place
    // in a range.
    if (!share) return;
    // The bar hangs on the parent of the value's text, so this relies on Choice putting that text
    // directly under the row.
    platform::Transform& row = *shown->transform().parent();
    platform::Image* bg = menu_ui::Picture(row, "Bar", "UI/ProgressBarBg", {}, {});
    menu_ui::Place(bg, {1.f, 0.5f}, {-125.f, -44.f}, {110.f, 14.f});
    platform::Image* fill = menu_ui::Picture(bg->transform(), "Fill", "UI/ProgressBarFill", {}, {});
    fill->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    // The fill is stretched over the whole background and then cut by fillAmount, so `share` has
    // to return a value from 0 to 1.
    fill->type = platform::ImageType::Filled;
    desk.refreshers.push_back([ref = platform::Ref<platform::Image>(fill), share] {
        if (ref) ref->fillAmount = share();
    });
}

// The number goes into a localised pattern, so each language can place its own percent sign.
std::string Percent(int level) { return platform::Localization::Format("UIText/Desktop_Percent", std::to_string(level)); }

// The sound page gets the two levels under its switches.
void BuildVolumes(SettingRows& rows) {
    // Levels are whole percentages: 70 is shown through Percent(70) and fills the bar to 0.7.
    // Dividing by the float 100.f keeps the fraction, which integer division would drop.
    Panel& desk = Panel::On(rows);
    // (No icons: the switches above them carry the same ones, and the labels need the room.)
    Stepper(rows, desk, "OnclickVolumeEffects", "UIText/Desktop_VolumeEffects", "", Panel::Stepper::Effects,
            [] { return Percent(DesktopSettings::Current().volumeEffects); },
            [] { return DesktopSettings::Current().volumeEffects / 100.f; });
    Stepper(rows, desk, "OnclickVolumeMusic", "UIText/Desktop_VolumeMusic", "", Panel::Stepper::Music,
            [] { return Percent(DesktopSettings::Current().volumeMusic); },
            [] { return DesktopSettings::Current().volumeMusic / 100.f; });
}

// The rows follow the list of defined actions, so an action added in Controls gets its row without
// a change here, though it needs a term that ActionTerm can name.
void BuildControls(SettingRows& rows) {
    Panel& desk = Panel::On(rows);
    // The heading is kept in the panel so that code outside this builder can reach the help line
    // later.
    desk.hint = rows.Heading("UIText/Desktop_BindHelp");
    desk.hint->fontSize = 30.f;
    // Offsets are measured from the row's right edge, so the slots are worked out from right to
    // left: pad at 20, second key at 20 + 170 + 8 = 198, first key at 198 + 170 + 8 = 376. The row
    // then reserves 376 + 170 = 546 units for its controls.
    const float padRight = 20.f, key1Right = padRight + kPadSlot.x + kSlotGap, key0Right = key1Right + kKeySlot.x + kSlotGap;
    for (const std::string& action : Controls::Active().Actions()) {
        platform::GameObject* row = rows.Row(fmt::format("Binding({})", action), Panel::ActionTerm(action), "",
                                             key0Right + kKeySlot.x);
        platform::Transform& r = row->transform();
        // The three slots leave little room for the action's name, so its font is reduced. The
        // label is found by its child name; if there is none, the row is left as it was built.
        if (platform::Transform* label = r.Find("Label"))
            if (auto* text = label->gameObject().GetComponent<platform::Text>()) text->fontSize = kBindingLabelSize;
        // The lambdas copy `action` and `slot` because they run long after the loop has moved on.
        // They use the result of Find without a check, which holds as long as the action stays
        // defined while the page exists.
        for (int slot = 0; slot < platform::Bindings::kSlots; ++slot)
            Slot(r, desk, fmt::format("OnclickBind({},{})", action, slot), slot == 0 ? key0Right : key1Right, kKeySlot,
                 [d = &desk, action, slot] { d->OnclickBind(action, slot); },
                 [action, slot] { return KeyLabel(Controls::Active().Find(action)->keys[static_cast<size_t>(slot)]); });
        // One slot stands for the pad, and it shows only the first of the action's buttons. Up,
        // for example, shows the D-pad direction by default, while the stick direction in second
        // place is not listed.
        Slot(r, desk, fmt::format("OnclickBind({},{})", action, platform::Bindings::kSlots), padRight, kPadSlot,
             [d = &desk, action] { d->OnclickBind(action, platform::Bindings::kSlots); },
             [action] { return PadLabel(Controls::Active().Find(action)->buttons[0]); });
    }
    rows.Button("OnclickResetControls", "UIText/Desktop_Reset", "", "UIText/Desktop_ResetButton",
                [d = &desk] { d->OnclickResetControls(); });
    rows.Heading("UIText/Desktop_Play");
    Stepper(rows, desk, "OnclickSwipe", "UIText/Desktop_SwipeThreshold", "", Panel::Stepper::Swipe,
            [] { return platform::Localization::Format("UIText/Desktop_Pixels", std::to_string(DesktopSettings::Current().swipeThreshold)); },
            [] {
                // The distance from the minimum is divided by the width of the range, giving 0 at
                // the minimum and 1 at the maximum. Both parts are cast to float first, since
                // whole numbers would give 0 everywhere below the maximum.
                return float(DesktopSettings::Current().swipeThreshold - DesktopSettings::kMinSwipeThreshold) /
                       float(DesktopSettings::kMaxSwipeThreshold - DesktopSettings::kMinSwipeThreshold);
            });
    Toggle(rows, desk, "UIText/Desktop_TurnBuffer", "TurnBuffer", [] { return DesktopSettings::Current().turnBuffer; });
    Toggle(rows, desk, "UIText/Desktop_RecordRuns", "RecordRuns", [] { return DesktopSettings::Current().recordRuns; });
}

void BuildAccess(SettingRows& rows) {
    Panel& desk = Panel::On(rows);
    Toggle(rows, desk, "UIText/Desktop_ReducedMotion", "ReducedMotion", [] { return DesktopSettings::Current().reducedMotion; });
    Toggle(rows, desk, "UIText/Desktop_LargeText", "LargeText", [] { return DesktopSettings::Current().largeText; });
    // Any current language other than "Vietnamese" is shown as English, so a further language
    // needs its own branch here. The empty braces after the lambda skip the bar in order to reach
    // the width.
    Stepper(rows, desk, "OnclickLanguage", "UIText/Desktop_Language", "", Panel::Stepper::Language, [] {
        // Each language by its own name.
        return platform::Localization::Get(platform::Localization::CurrentLanguage() == "Vietnamese"
                                               ? "UIText/Desktop_Lang_Vietnamese"
                                               : "UIText/Desktop_Lang_English");
    }, {}, kWideChoice);
    rows.Heading("UIText/Desktop_Window");
    // This reads the state of the live window, and shows off when there is no active window. Vsync
    // and the frame cap below come from the stored preferences instead.
    Toggle(rows, desk, "UIText/Desktop_Fullscreen", "Fullscreen", [] {
        platform::Window* w = platform::Window::Active();
        return w && w->fullscreen();
    });
    Toggle(rows, desk, "UIText/Desktop_Vsync", "Vsync", [] { return platform::WindowPrefs::StoredPacing().vsync; });
    // A cap of 0 means no limit and is shown in words; another value, such as 60, is put into the
    // frames-per-second pattern.
    Stepper(rows, desk, "OnclickFpsCap", "UIText/Desktop_FpsCap", "", Panel::Stepper::FpsCap, [] {
        int cap = platform::WindowPrefs::StoredPacing().fpsCap;
        return cap == 0 ? platform::Localization::Get("UIText/Desktop_NoLimit")
                        : platform::Localization::Format("UIText/Desktop_Fps", std::to_string(cap));
    }, {}, kWideChoice);
}

// The rest of this code sits in an unnamed namespace, so this static is its only way in: its
// initialiser registers the three builders during static initialisation. Register must therefore
// work before main begins, without relying on statics that may not be set up yet. The gaps between
// the orders 1, 10 and 20 leave room for pages in between.
const bool registered = [] {
    SettingPages::Register({.order = 1, .titleTerm = "UIText/Settings_Sound", .icon = "UIMain/IconSound", .build = BuildVolumes});
    SettingPages::Register({.order = 10, .titleTerm = Panel::kControlsPage, .icon = "", .build = BuildControls});
    SettingPages::Register({.order = 20, .titleTerm = Panel::kAccessPage, .icon = "", .build = BuildAccess});
    return true;
}();

}  // namespace
