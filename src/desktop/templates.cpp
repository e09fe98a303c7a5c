// The desktop settings pages' template, "UIMain/settingDesktop": a dimmed backdrop, a framed board
// with the title, four tabs, the four pages and the way back. Rows are a label at the left and the
// row's control at the right; every control is a button a finger, a key or a pad can press.
#include "desktop/Controls.h"
#include "desktop/DesktopSettings.h"
#include "desktop/DesktopSettingsPanel.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPrefs.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

using Panel = DesktopSettingsPanel;
// All positions below are measured from the board's centre, so this size allows x from -510 to 510
// and y from -890 to 890. The title sits at y 770 and the way back at -780.
constexpr Vector2 kBoard{1020.f, 1780.f};
constexpr float kRowTop = 520.f;   // the first row's centre, from the board's centre
// Leaves 12 units between the 92-high controls of neighbouring rows.
constexpr float kRowStep = 104.f;
constexpr const char* kOffArt = "UI/Button";
constexpr const char* kOnArt = "UI/ButtonStart";
constexpr const char* kEmptySlot = "—";

// What a slot shows: the key's name, or the pad button's short name.
std::string KeyLabel(platform::KeyCode k) {
    // A slot with no key shows a dash, so it still reads as a slot that can be pressed.
    return k == platform::KeyCode::None ? std::string(kEmptySlot) : std::string(platform::Input::KeyName(k));
}
std::string PadLabel(platform::PadButton b) {
    using platform::PadButton;
    // Only the buttons listed here get a short or arrowed name, to fit a 200-wide slot. The rest
    // fall through to the platform's own name.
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

platform::Text* Label(Transform& parent, const std::string& name, const std::string& term, Vector2 at, Vector2 size,
                      float fontSize, platform::TextAlign align = platform::TextAlign::MiddleLeft) {
    platform::Text* t = ui::MakeText(parent, name, term, at, size, fontSize);
    t->alignment = align;
    return t;
}

// A button whose label the panel rewrites (its text, not a term).
platform::Button* SlotButton(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Panel& panel,
                             std::function<void()> click, std::function<std::string()> label, float fontSize = 30.f) {
    platform::Button* b = ui::MakeButton(parent, name, kOffArt, at, size, panel, std::move(click));
    platform::Text* text = ui::MakeText(b->transform(), "Label", "", {}, size, fontSize, false);
    text->gameObject().GetComponent<platform::RectTransform>()->SetStretch(10.f, 6.f, 10.f, 6.f);
    // The button is built with an empty label, and this callback fills it each time it runs,
    // asking label() again for the current binding. The Ref is tested first, so a refresh after
    // the text is gone does nothing.
    panel.refreshers.push_back([ref = platform::Ref<platform::Text>(text), label] {
        if (ref) ref->SetText(label());
    });
    return b;
}

// Rows count downwards from 0: row 0 is at 520, row 2 at 520 - 208 = 312.
float RowY(int row) { return kRowTop - kRowStep * static_cast<float>(row); }

// A row with an On/Off button: the word and the art both change, never the colour alone.
void ToggleRow(Transform& page, Panel& panel, int row, const char* term, const std::string& which, std::function<bool()> on) {
    // Centred at -190 and 540 wide, the label starts at x -460. StepRow (-250, 420 wide) and the
    // bindings (-285, 350 wide) are placed to start at the same edge, so a new width needs a new
    // centre.
    Label(page, fmt::format("Label{}", which), term, {-190.f, RowY(row)}, {540.f, 96.f}, 40.f);
    // The same string names the label and the button and is what OnclickToggle receives, so it
    // must be one the panel knows.
    platform::Button* b = ui::MakeButton(page, fmt::format("OnclickToggle({})", which), kOffArt, {300.f, RowY(row)},
                                         {260.f, 92.f}, panel, [&panel, which] { panel.OnclickToggle(which); });
    platform::Text* text = ui::MakeText(b->transform(), "Label", "UIText/Desktop_Off", {}, {260.f, 92.f}, 40.f);
    panel.refreshers.push_back([img = platform::Ref<platform::Image>(b->GetComponent<platform::Image>()),
                                label = platform::Ref<platform::Text>(text), on] {
        // The state is read afresh on each refresh and not kept here, so the row also follows a
        // change made elsewhere.
        bool now = on();
        if (img) img->sprite = now ? kOnArt : kOffArt;
        if (label) label->SetTerm(now ? "UIText/Desktop_On" : "UIText/Desktop_Off");
    });
}

// A row with - and + around the value, and a bar under it for levels (fill = share of the range).
void StepRow(Transform& page, Panel& panel, int row, const char* term, Panel::Stepper which, const char* name,
             std::function<std::string()> value, std::function<float()> share = {}) {
    Label(page, fmt::format("Label{}", name), term, {-250.f, RowY(row)}, {420.f, 96.f}, 40.f);
    // Minus is centred at 80 and plus at 420. Being 92 wide, they leave 126 to 374 free, and the
    // value (centre 250, 240 wide) fits between them.
    for (int direction : {-1, 1}) {
        platform::Button* step = ui::MakeButton(page, fmt::format("OnclickStep({},{})", name, direction), kOffArt,
                                                {direction < 0 ? 80.f : 420.f, RowY(row)}, {92.f, 92.f}, panel,
                                                [&panel, which, direction] { panel.OnclickStep(which, direction); });
        ui::MakeText(step->transform(), "Sign", direction < 0 ? "−" : "+", {}, {92.f, 92.f}, 60.f, false);
    }
    // Raised by 8 to make room for the bar underneath. Rows without a bar use the same offset.
    platform::Text* shown = ui::MakeText(page, fmt::format("Value{}", name), "", {250.f, RowY(row) + 8.f}, {240.f, 70.f}, 38.f, false);
    panel.refreshers.push_back([ref = platform::Ref<platform::Text>(shown), value] {
        if (ref) ref->SetText(value());
    });
    // An empty std::function tests false, so a row given no share, such as the language or the
    // frame cap, ends here without a bar.
    if (!share) return;
    auto* bg = ui::MakeImage(page, fmt::format("Bar{}", name), "UI/ProgressBarBg", {250.f, RowY(row) - 34.f}, {220.f, 22.f});
    bg->raycastTarget = false;
    auto* fill = ui::MakeImage(bg->transform(), "Fill", "UI/ProgressBarFill", {}, {220.f, 22.f});
    fill->raycastTarget = false;
    // Filled makes fillAmount reveal part of the image instead of resizing it. share() is passed
    // on unclamped, so it should return 0 to 1.
    fill->type = platform::ImageType::Filled;
    panel.refreshers.push_back([ref = platform::Ref<platform::Image>(fill), share] {
        if (ref) ref->fillAmount = share();
    });
}

void BuildControls(Transform& page, Panel& panel) {
    const float header = kRowTop + 10.f;
    // 70 is midway between the first two key columns, at -35 and 175, so this heading spans both.
    Label(page, "HeadKeys", "UIText/Desktop_Keys", {70.f, header}, {420.f, 60.f}, 36.f, platform::TextAlign::MiddleCenter);
    Label(page, "HeadPad", "UIText/Desktop_Pad", {390.f, header}, {200.f, 60.f}, 36.f, platform::TextAlign::MiddleCenter);
    auto& bindings = Controls::Active();
    // Starts at 1 because the headings take the place of row 0. Bindings are packed at 84 a row
    // instead of kRowStep: row 1 is at 436, row 2 at 352.
    int row = 1;
    for (const std::string& action : bindings.Actions()) {
        const float y = kRowTop - 84.f * static_cast<float>(row);
        Label(page, "Label" + action, Panel::ActionTerm(action), {-285.f, y}, {350.f, 80.f}, 38.f);
        // Key columns are 210 apart. A third would land at 385, on top of the pad column at 390,
        // so raising kSlots needs a new layout. The callbacks capture action by value because they
        // outlive this loop's reference.
        for (int slot = 0; slot < platform::Bindings::kSlots; ++slot)
            SlotButton(page, fmt::format("OnclickBind({},{})", action, slot), {-35.f + 210.f * slot, y}, {200.f, 76.f}, panel,
                       [&panel, action, slot] { panel.OnclickBind(action, slot); },
                       [action, slot] { return KeyLabel(Controls::Active().Find(action)->keys[static_cast<size_t>(slot)]); });
        // The pad's slot is numbered kSlots, one past the last key slot, which is how OnclickBind
        // receives it. Only the first pad button of the action is shown.
        SlotButton(page, fmt::format("OnclickBind({},{})", action, platform::Bindings::kSlots), {390.f, y}, {200.f, 76.f}, panel,
                   [&panel, action] { panel.OnclickBind(action, platform::Bindings::kSlots); },
                   [action] { return PadLabel(Controls::Active().Find(action)->buttons[0]); }, 30.f);
        ++row;
    }
    // After the loop, row is one past the last action, so the button moves down as actions are
    // added. With 8 actions it is 9, giving y = 520 - 756 - 20 = -256.
    ui::MakeButton(page, "OnclickResetControls", kOffArt, {0.f, kRowTop - 84.f * static_cast<float>(row) - 20.f},
                   {520.f, 100.f}, panel, [&panel] { panel.OnclickResetControls(); }, "UIText/Desktop_Reset", 44.f);
}

void BuildPlay(Transform& page, Panel& panel) {
    StepRow(page, panel, 0, "UIText/Desktop_SwipeThreshold", Panel::Stepper::Swipe, "Swipe",
            [] { return platform::Localization::Format("UIText/Desktop_Pixels", std::to_string(DesktopSettings::Current().swipeThreshold)); },
            [] {
                // The share of the allowed range, not of the maximum: the lowest threshold gives
                // an empty bar and the highest a full one. Both sides become float before the
                // division so the fraction is kept.
                return float(DesktopSettings::Current().swipeThreshold - DesktopSettings::kMinSwipeThreshold) /
                       float(DesktopSettings::kMaxSwipeThreshold - DesktopSettings::kMinSwipeThreshold);
            });
    ToggleRow(page, panel, 1, "UIText/Desktop_TurnBuffer", "TurnBuffer", [] { return DesktopSettings::Current().turnBuffer; });
}

void BuildAccess(Transform& page, Panel& panel) {
    ToggleRow(page, panel, 0, "UIText/Desktop_ReducedMotion", "ReducedMotion", [] { return DesktopSettings::Current().reducedMotion; });
    ToggleRow(page, panel, 1, "UIText/Desktop_LargeText", "LargeText", [] { return DesktopSettings::Current().largeText; });
    // The returned callback holds the address of the level and reads it at each refresh, so the
    // settings object must stay where it is for as long as the page exists.
    auto percent = [](const int* level) {
        return [level] { return platform::Localization::Format("UIText/Desktop_Percent", std::to_string(*level)); };
    };
    auto& s = DesktopSettings::Current();
    // Levels are whole percents: 70 is written as 70 and fills 0.7 of the bar.
    StepRow(page, panel, 2, "UIText/Desktop_VolumeEffects", Panel::Stepper::Effects, "Effects", percent(&s.volumeEffects),
            [] { return DesktopSettings::Current().volumeEffects / 100.f; });
    StepRow(page, panel, 3, "UIText/Desktop_VolumeMusic", Panel::Stepper::Music, "Music", percent(&s.volumeMusic),
            [] { return DesktopSettings::Current().volumeMusic / 100.f; });
    // Any current language other than "Vietnamese" is shown as English, so a further language
    // needs its own case here.
    StepRow(page, panel, 4, "UIText/Desktop_Language", Panel::Stepper::Language, "Language", [] {
        // Each language by its own name.
        return platform::Localization::Get(platform::Localization::CurrentLanguage() == "Vietnamese" ? "UIText/Desktop_Lang_Vietnamese"
                                                                                                   : "UIText/Desktop_Lang_English");
    });
}

void BuildWindow(Transform& page, Panel& panel) {
    // Reads the live window, and shows Off when there is none.
    ToggleRow(page, panel, 0, "UIText/Desktop_Fullscreen", "Fullscreen", [] {
        platform::Window* w = platform::Window::Active();
        return w && w->fullscreen();
    });
    // This row and the cap below show the stored pacing, unlike the fullscreen row, which asks the
    // window.
    ToggleRow(page, panel, 1, "UIText/Desktop_Vsync", "Vsync", [] { return platform::WindowPrefs::StoredPacing().vsync; });
    StepRow(page, panel, 2, "UIText/Desktop_FpsCap", Panel::Stepper::FpsCap, "FpsCap", [] {
        int cap = platform::WindowPrefs::StoredPacing().fpsCap;
        // A cap of 0 stands for no limit and gets words of its own; 60 is formatted as a number.
        return cap == 0 ? platform::Localization::Get("UIText/Desktop_NoLimit")
                        : platform::Localization::Format("UIText/Desktop_Fps", std::to_string(cap));
    });
}

void BuildSettingDesktop(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    // Added before any control, since the builders hand it to every button and append their
    // refreshers to it.
    auto* panel = root.AddComponent<DesktopSettingsPanel>();
    GameObject* dim = ui::MakeStretch(root.transform(), "Dim");
    dim->AddComponent<platform::Image>()->color = platform::Color::Hex(0x0b0812, 0.7f);
    platform::Image* board = ui::MakeImage(root.transform(), "Board", "UIMain/WindowFrame", {}, kBoard);
    // Sliced keeps the frame's 90-unit corners unstretched at the board's size.
    board->type = platform::ImageType::Sliced;
    board->sliceBorder = 90.f;
    Transform& b = board->transform();
    Label(b, "Title", "UIText/Desktop_MoreSettings", {0.f, 770.f}, {800.f, 100.f}, 66.f, platform::TextAlign::MiddleCenter);

    const char* tabTerms[] = {"UIText/Desktop_Controls", "UIText/Desktop_Play", "UIText/Desktop_Access", "UIText/Desktop_Window"};
    using Build = void (*)(Transform&, Panel&);
    // Terms, builders and Panel::Page are matched by index alone. A new page has to be added at
    // the same place in all three, and Page::Count must not exceed the length of either array.
    const Build builders[] = {BuildControls, BuildPlay, BuildAccess, BuildWindow};
    for (int i = 0; i < static_cast<int>(Panel::Page::Count); ++i) {
        // Four tabs 240 apart, at -360, -120, 120 and 360, span -474 to 474 and so fit the board.
        // A fifth would run past its edge.
        platform::Button* tab = ui::MakeButton(b, fmt::format("OnclickTab({})", i), "UIMain/TabOff", {-360.f + 240.f * i, 655.f},
                                               {228.f, 104.f}, *panel, [panel, i] { panel->OnclickTab(i); }, tabTerms[i], 38.f);
        panel->tabs[static_cast<size_t>(i)] = tab->GetComponent<platform::Image>();
        GameObject* page = ui::MakeRect(b, fmt::format("Page{}", i), {0.f, 0.f}, kBoard);
        // Stretched over the whole board, so the rows inside keep the board's centre as their
        // origin.
        page->GetComponent<platform::RectTransform>()->SetStretch();
        builders[i](page->transform(), *panel);
        panel->pages[static_cast<size_t>(i)] = page;
    }
    panel->hint = Label(b, "Hint", "", {0.f, -660.f}, {900.f, 90.f}, 32.f, platform::TextAlign::MiddleCenter);
    panel->hint->SetText("");
    ui::MakeButton(b, "OnclickClose", kOffArt, {0.f, -780.f}, {400.f, 120.f}, *panel, [panel] { panel->OnclickClose(); },
                   "UIText/Back", 56.f);
    // Has to follow the loop, which fills the panel's tabs and pages. Tab 0 is the controls page.
    panel->OnclickTab(0);
    // Last, when every row has added its refresher and the hint exists, because the slot and value
    // labels were created empty.
    panel->Refresh();
}

// The variable exists only so that its initialiser runs during static initialisation. Register
// must therefore work at that stage, whatever order the program's other statics are set up in.
const bool registered = [] {
    platform::Resources::Register(DesktopSettingsPanel::kTemplate, BuildSettingDesktop);
    return true;
}();

}  // namespace
