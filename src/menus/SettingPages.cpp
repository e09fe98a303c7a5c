/*
 * Collects the settings pages that other code registers and provides the row builders they use to
 * fill a page. Each row builder goes through Place, which stacks rows downwards with the running
 * offset y_, so the order of calls is the order on screen. Switch, Button and Choice first lay out
 * a common row with strip, icon and label, then put their control at its right end and return the
 * part the caller has to update.
 */
#include "menus/SettingPages.h"

#include "menus/MenuWidgets.h"
#include "menus/SettingController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>

namespace {

namespace ui = platform::ui;
using platform::Vector2;

constexpr Vector2 kIconSize{100.f, 100.f};
constexpr float kHeadingHeight = 80.f;
constexpr Vector2 kArrowSize{100.f, 100.f};

// A static inside a function is built on first use. Pages may be registered from static
// initialisers in other source files, whose order against this one is not fixed, so a plain global
// might not exist yet.
std::vector<SettingPage>& Registry() {
    static std::vector<SettingPage> pages;
    return pages;
}

}  // namespace

// The return value lets a registration stand as the initialiser of a namespace-scope constant.
bool SettingPages::Register(SettingPage page) {
    Registry().push_back(std::move(page));
    return true;
}

// Sorts a copy and leaves the registry as it was. The stable sort keeps pages of equal order in
// the sequence they were registered.
std::vector<SettingPage> SettingPages::Sorted() {
    std::vector<SettingPage> pages = Registry();
    std::stable_sort(pages.begin(), pages.end(), [](const SettingPage& a, const SettingPage& b) { return a.order < b.order; });
    return pages;
}

// The row hangs y_ below the top of the list, and y_ then moves past it and one gap. Starting from
// 0, a row 80 high puts the next one at 80 + kGap.
platform::GameObject* SettingRows::Place(const std::string& name, float height) {
    platform::GameObject* row = ui::MakeRect(list_, name, {}, {kWidth, height});
    row->GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 1.f}, {0.f, -y_}, {kWidth, height});
    y_ += height + kGap;
    return row;
}

platform::GameObject* SettingRows::Row(const std::string& name, const std::string& labelTerm, const std::string& icon,
                                       float controlWidth) {
    platform::GameObject* row = Place(name, kRowHeight);
    platform::Image* strip = menu_ui::Picture(row->transform(), "Strip", "UIMain/InfoBox", {}, {});
    strip->type = platform::ImageType::Sliced;
    strip->sliceBorder = 40.f;
    strip->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    // Tracks where the label may begin: 36 without an icon, 36 + 100 + 24 = 160 with one.
    float left = 36.f;
    if (!icon.empty()) {
        platform::Image* picture = menu_ui::Picture(row->transform(), "Icon", icon, {}, kIconSize);
        menu_ui::Place(picture, {0.f, 0.5f}, {left, 0.f}, kIconSize);
        left += kIconSize.x + 24.f;
    }
    platform::Text* label = ui::MakeText(row->transform(), "Label", labelTerm, {}, {}, kLabelSize);
    label->wrap = false;  // a row reads as one line: a label that does not fit is a fault of the layout
    label->alignment = platform::TextAlign::MiddleLeft;
    label->outline = 3.f;
    // The label ends 20 short of the space kept for the control. For a switch, controlWidth is 180
    // + 40 = 220, so the label stops 240 from the right edge and the switch covers 220 to 40.
    label->gameObject().GetComponent<platform::RectTransform>()->SetStretch(left, 0.f, controlWidth + 20.f, 0.f);
    return row;
}

platform::Image* SettingRows::Switch(const std::string& handler, const std::string& labelTerm, const std::string& icon,
                                     std::function<void()> onClick) {
    const Vector2 size{180.f, 90.f};
    platform::GameObject* row = Row(handler + "Row", labelTerm, icon, size.x + 40.f);
    // The switch is built with the "on" sprite whatever the setting is. The caller gets the image
    // back and has to bring it to the real state, as SettingController::SetSwitch does.
    platform::Button* button =
        ui::MakeButton(row->transform(), handler, panel_.spriteOnOff[0], {}, size, panel_, std::move(onClick));
    menu_ui::Place(button, {1.f, 0.5f}, {-40.f, 0.f}, size);
    return button->gameObject().GetComponent<platform::Image>();
}

platform::Button* SettingRows::Button(const std::string& handler, const std::string& labelTerm, const std::string& icon,
                                      const std::string& buttonTerm, std::function<void()> onClick) {
    platform::GameObject* row = Row(handler + "Row", labelTerm, icon);
    // 40 narrower than the control space and set 20 in from the right edge, which leaves 20 free
    // on both sides.
    const Vector2 size{kControlWidth - 40.f, 110.f};
    platform::Button* button = ui::MakeButton(row->transform(), handler, menu_ui::kButton, {}, size, panel_,
                                              std::move(onClick), buttonTerm, 44.f);
    menu_ui::Place(button, {1.f, 0.5f}, {-20.f, 0.f}, size);
    return button;
}

// Builds the arrows and an empty text between them. The caller keeps the returned text and writes
// the current value into it, at the start and after each press.
platform::Text* SettingRows::Choice(const std::string& handler, const std::string& labelTerm, const std::string& icon,
                                    std::function<void()> onPrevious, std::function<void()> onNext,
                                    float controlWidth) {
    platform::GameObject* row = Row(handler + "Row", labelTerm, icon, controlWidth);
    platform::Transform& r = row->transform();
    platform::Button* previous =
        ui::MakeButton(r, handler + "Previous", "UI/ArrowButton", {}, kArrowSize, panel_, std::move(onPrevious));
    // Pivoted at their centres, so that the arrows turn where they stand.
    auto centred = [](platform::RectTransform* rect) {
        rect->pivot = {0.5f, 0.5f};
        // Moving the pivot from the right edge to the centre would shift the arrow by half its
        // width, and this takes the shift back. The next arrow goes from -20 to -70 and still
        // covers -120 to -20.
        rect->anchoredPosition.x -= kArrowSize.x * 0.5f;
    };
    centred(menu_ui::Place(previous, {1.f, 0.5f}, {-(controlWidth - kArrowSize.x), 0.f}, kArrowSize));
    // Both arrows use one sprite; opposite quarter turns make them point apart.
    previous->transform().SetLocalRotation(90.f);
    platform::Button* next = ui::MakeButton(r, handler + "Next", "UI/ArrowButton", {}, kArrowSize, panel_, std::move(onNext));
    centred(menu_ui::Place(next, {1.f, 0.5f}, {-20.f, 0.f}, kArrowSize));
    next->transform().SetLocalRotation(-90.f);
    platform::Text* value = ui::MakeText(r, handler + "Value", "", {}, {}, 42.f, false);
    value->outline = 3.f;
    // Fills the gap between the arrows. With a controlWidth of 400 the previous arrow ends at -300
    // and the next begins at -120, and the text is 400 - 200 - 20 = 180 wide.
    value->gameObject().GetComponent<platform::RectTransform>()->SetAnchor(
        {1.f, 0.5f}, {-20.f - kArrowSize.x, 0.f}, {controlWidth - 2.f * kArrowSize.x - 20.f, kRowHeight});
    return value;
}

// The term serves as both the row's name and the text to look up. A heading takes its place in the
// stack like any other row but has no strip behind it.
platform::Text* SettingRows::Heading(const std::string& term) {
    platform::GameObject* row = Place(term, kHeadingHeight);
    platform::Text* text = ui::MakeText(row->transform(), "Heading", term, {}, {}, 46.f);
    text->gameObject().GetComponent<platform::RectTransform>()->SetStretch(20.f, 0.f, 20.f, 0.f);
    text->alignment = platform::TextAlign::MiddleLeft;
    text->color = platform::Color::Hex(0xffe07a);
    text->outline = 3.f;
    return text;
}
