#pragma once
// The pages of the settings panel and the rows on them. Each page is a titled list of rows, built
// when the panel's template "UIMain/setting" is built, by a builder that any part of the game
// registers from a static initialiser of its own file:
//
//   const bool registered = SettingPages::Register(
//       {.order = 20, .titleTerm = kControlsTitle, .icon = kControlsIcon,
//        .build = [](SettingRows& rows) { rows.Switch("OnclickTurnBuffer", kTurnBufferLabel, ...); }});
//
// Pages are shown in ascending `order` (the sound page is 0); a builder that adds to a page of the
// same title instead of a page of its own gives the same title and its rows follow the page's
// earlier ones. With more than one page the panel shows a button per page under its title.
//
// A row is a rounded strip across the page: an optional icon and a label at its left, its control
// at its right. The helpers below make the usual controls; `Row` gives a bare row for any other
// (a slider, a key binding), whose control the builder places at the row's right end
// (anchor {1, 0.5}, within `kControlWidth`). Buttons made here are named after their handler, so
// tests and scripts press them by name, and they call their action only while the panel lives.
// A row that shows a value (a switch, a choice) is refreshed by its page: a component the builder
// adds to the row can do it when it first becomes active and after each press
// (SettingController::SetSwitch gives a switch its look).
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

class SettingController;

class SettingRows {
public:
    static constexpr float kWidth = 900.f;         // canvas units
    static constexpr float kRowHeight = 150.f;
    static constexpr float kGap = 24.f;
    static constexpr float kControlWidth = 340.f;  // the right part of a row, for its control
    static constexpr float kLabelSize = 44.f;      // a row's label: one line, clear of the control

    SettingRows(platform::Transform& list, SettingController& panel) : list_(list), panel_(panel) {}

    // A bare row, `name`, with its icon (none when empty) and label, which keeps clear of the
    // row's right `controlWidth`; returns the row's object.
    platform::GameObject* Row(const std::string& name, const std::string& labelTerm, const std::string& icon = "",
                              float controlWidth = kControlWidth);
    // An on/off switch: the image at the row's right, which `onClick` flips (the caller's
    // refresher sets its sprite; SettingController::spriteOnOff are the switch looks).
    platform::Image* Switch(const std::string& handler, const std::string& labelTerm, const std::string& icon,
                            std::function<void()> onClick);
    // A button at the row's right with its own label term.
    platform::Button* Button(const std::string& handler, const std::string& labelTerm, const std::string& icon,
                             const std::string& buttonTerm, std::function<void()> onClick);
    // A value between two arrows, "<handler>Previous" and "<handler>Next", in the row's right
    // `controlWidth` (wider for longer values); returns the value's text (the caller's refresher
    // writes it).
    platform::Text* Choice(const std::string& handler, const std::string& labelTerm, const std::string& icon,
                           std::function<void()> onPrevious, std::function<void()> onNext,
                           float controlWidth = kControlWidth);
    // A small heading over the rows that follow.
    platform::Text* Heading(const std::string& term);

    SettingController& panel() { return panel_; }
    // The height of the rows so far, for the page's scrolling content.
    float height() const { return y_; }

private:
    platform::GameObject* Place(const std::string& name, float height);
    platform::Transform& list_;
    SettingController& panel_;
    float y_ = 0.f;
};

struct SettingPage {
    int order = 0;
    std::string titleTerm;  // the page button's label
    std::string icon;       // the page button's icon (none when empty)
    std::function<void(SettingRows&)> build;
};

namespace SettingPages {
// Adds a page builder; returns true so that it can initialise a static flag.
bool Register(SettingPage page);
// The registered builders in ascending order (equal orders in the order registered).
std::vector<SettingPage> Sorted();
}  // namespace SettingPages
