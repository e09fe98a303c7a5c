// The settings panel "UIMain/setting" and its first page, the game's sound.
//
// Layout in canvas units. The panel is a column of the menu's middle layer (menu_ui::PanelBoard),
// like the hero panel: the title and the close button at the top, under them the page buttons (only when there
// is more than one page), then the shown page, whose rows (SettingPages) scroll where the layer is
// lower than they are (landscape windows).
#include "core/GameManager.h"
#include "menus/MenuWidgets.h"
#include "menus/SettingController.h"
#include "menus/SettingPages.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using menu_ui::Place;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

// Anchor at the top middle of the parent. Offsets from it go down as negative y: the page buttons
// sit at -170, right under the strip kept for the title.
constexpr Vector2 kTop{0.5f, 1.f};
constexpr float kTitleHeight = 170.f;
constexpr float kStripHeight = 130.f;
constexpr Vector2 kPageButton{300.f, 110.f};
constexpr Vector2 kPageIcon{64.f, 64.f};

// The sound page: effects and music.
const bool soundPage = SettingPages::Register({
    .order = 0,
    .titleTerm = "UIText/Settings_Sound",
    .icon = "UIMain/IconSound",
    .build =
        [](SettingRows& rows) {
            // The click handlers capture a pointer to the panel, not `rows`, which is a local of
            // BuildSetting's page loop and gone once the page is built. The switch images are
            // stored in the panel so that it can change their look later.
            SettingController& panel = rows.panel();
            panel.imageBtnSound = rows.Switch("OnclickBtnSound", "UIText/Sound", "UIMain/IconSound",
                                              [p = &panel] { p->OnclickBtnSound(); });
            panel.imageBtnMusic = rows.Switch("OnclickBtnMusic", "UIText/Music", "UIMain/IconMusic",
                                              [p = &panel] { p->OnclickBtnMusic(); });
        },
});

// The page buttons, one per page, each with a selected and an unselected look.
void BuildPageStrip(Transform& board, SettingController& panel, const std::vector<std::string>& titles,
                    const std::vector<std::string>& icons) {
    const int count = static_cast<int>(titles.size());
    // The buttons are centred as a group. The step is 300 + 16 = 316, so two pages stand at -158
    // and 158, three at -316, 0 and 316.
    const float step = kPageButton.x + 16.f;
    for (int i = 0; i < count; ++i) {
        const float x = (i - (count - 1) * 0.5f) * step;
        platform::Button* button = ui::MakeButton(board, fmt::format("OnclickPage({})", i), "", {}, kPageButton, panel,
                                                  [p = &panel, i] { p->OnclickPage(i); });
        Place(button, kTop, {x, -kTitleHeight}, kPageButton);
        // The button's own image is fully transparent. What the player sees is one of its two
        // children, Off or On, which stretch over it.
        button->GetComponent<platform::Image>()->color = platform::Color{1.f, 1.f, 1.f, 0.f};
        Transform& b = button->transform();
        // Each page adds one object to each list, so pageOn[i] and pageOff[i] belong to page i,
        // the same index that OnclickPage gets and that `pages` uses.
        for (bool on : {false, true}) {
            platform::Image* look = Picture(b, on ? "On" : "Off", on ? "UIMain/TabOn" : "UIMain/TabOff", {}, {});
            look->type = platform::ImageType::Sliced;
            look->sliceBorder = 36.f;
            look->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
            // Where the label starts: at 16 + 64 + 6 = 86 after an icon, at 16 without one.
            float left = 16.f;
            if (!icons[i].empty()) {
                platform::Image* icon = Picture(look->transform(), "Icon", icons[i], {}, kPageIcon);
                Place(icon, {0.f, 0.5f}, {left, 0.f}, kPageIcon);
                left += kPageIcon.x + 6.f;
            }
            platform::Text* label = ui::MakeText(look->transform(), "Label", titles[i], {}, {}, 34.f);
            label->wrap = false;
            label->gameObject().GetComponent<platform::RectTransform>()->SetStretch(left, 0.f, 10.f, 0.f);
            label->outline = 3.f;
            if (!on) label->color = platform::Color::Hex(0xd0d8ee);
            (on ? panel.pageOn : panel.pageOff).push_back(&look->gameObject());
        }
    }
}

// Builds from the outside in. The controller is added first because the buttons and the page
// builders need it, and the pages are grouped before anything is laid out below the title, since
// their number decides whether the button strip takes space.
void BuildSetting(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* panel = root.AddComponent<SettingController>();
    panel->spriteOnOff = {"UIMain/SwitchOn", "UIMain/SwitchOff"};

    platform::Image* frame = ui::MakeImage(root.transform(), "board", "UIMain/WindowFrame", {}, {});
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    auto* boardRect = frame->gameObject().GetComponent<platform::RectTransform>();
    menu_ui::PanelBoard(*boardRect);
    // Set after PanelBoard, so that the starting position outside holds whatever x the layout
    // helper gave the board.
    boardRect->anchoredPosition.x = SettingController::kOutX;  // slides in when the panel opens
    panel->board = boardRect;
    Transform& f = frame->transform();

    platform::Text* title = ui::MakeText(f, "Title", "UIText/Settings", {}, {}, 72.f);
    Place(title, kTop, {0.f, -40.f}, {640.f, 110.f});
    title->outline = 4.f;
    platform::Button* close = ui::MakeButton(f, "OnclickClose", "UIMain/ButtonBack", {}, {120.f, 120.f}, *panel,
                                             &SettingController::OnclickClose);
    Place(close, {0.f, 1.f}, {40.f, -36.f}, {120.f, 120.f});

    // Builders that share a title share a page.
    std::vector<std::string> titles, icons;
    // titles[i], icons[i] and grouped[i] describe page i. For example, builders with orders 0
    // "Sound", 10 "Controls" and 20 "Sound" give two pages: Sound with the builders 0 and 20, then
    // Controls. The first builder of a title supplies the icon.
    std::vector<std::vector<SettingPage>> grouped;
    for (SettingPage& page : SettingPages::Sorted()) {
        auto at = std::find(titles.begin(), titles.end(), page.titleTerm);
        if (at == titles.end()) {
            titles.push_back(page.titleTerm);
            icons.push_back(page.icon);
            grouped.emplace_back();
            // `at` was the old end, and push_back may have moved the strings, so the iterator is
            // taken anew.
            at = titles.end() - 1;
        }
        // The title and icon were copied above, because the page is moved from here.
        grouped[static_cast<size_t>(at - titles.begin())].push_back(std::move(page));
    }
    const bool strip = titles.size() > 1;
    if (strip) BuildPageStrip(f, *panel, titles, icons);

    // The pages start 170 below the board's top, or 170 + 130 = 300 when the strip is there.
    const float top = kTitleHeight + (strip ? kStripHeight : 0.f);
    for (size_t i = 0; i < grouped.size(); ++i) {
        GameObject* view = ui::MakeStretch(f, fmt::format("Page({})", i));
        view->GetComponent<platform::RectTransform>()->SetStretch(20.f, 40.f, 20.f, top);
        view->AddComponent<platform::Image>()->color = platform::Color::Hex(0x000000, 0.f);  // drags anywhere scroll
        auto* scroll = view->AddComponent<platform::ScrollRect>();
        GameObject* content = GameObject::Create("content", &view->transform());
        auto* contentRect = content->AddComponent<platform::RectTransform>();
        scroll->content = contentRect;
        // One SettingRows serves all the builders of a page, so its running height carries over
        // and a later builder's rows continue below the earlier ones.
        SettingRows rows(content->transform(), *panel);
        for (const SettingPage& page : grouped[i])
            if (page.build) page.build(rows);
        // The content gets its size last, as the height is known only when the builders have added
        // their rows.
        contentRect->SetAnchor(kTop, {}, {SettingRows::kWidth, rows.height()});
        panel->pages.push_back(view);
    }
    // Needs the pages and the button looks in place, so it comes last. There is a page 0 to show,
    // because this file registers the sound page itself.
    panel->ShowPage(0);
}

// Registers just the builder function. The pages are read when the template is built, so the order
// in which the files' static initialisers run doesn't matter.
const bool registered = [] {
    platform::Resources::Register("UIMain/setting", BuildSetting);
    return true;
}();

}  // namespace
