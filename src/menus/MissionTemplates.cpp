// The mission panel "UIMain/systemMission" (the quest tab) and its row "UIMain/missionRow".
//
// Layout in canvas units. The panel is a column of the menu's middle layer (menu_ui::PanelBoard),
// as on a portrait phone at every window shape; under its title a
// scrolling list holds the rows, 940 wide and 184 high, 200 apart. A row: the description over the
// progress bar at the left, the reward (icon and amount) over the claim button at the right.
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/MissionController.h"
#include "menus/SystemMissionController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using menu_ui::Place;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

constexpr float kRowWidth = 940.f;
constexpr float kRowHeight = 184.f;
constexpr float kListTop = 170.f;  // room for the title row

void BuildMissionRow(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetAnchor({0.5f, 1.f}, {}, {kRowWidth, kRowHeight});
    auto* bg = root.AddComponent<platform::Image>();
    bg->sprite = "UIMain/MissionRow";
    bg->type = platform::ImageType::Sliced;
    bg->sliceBorder = 40.f;
    // Takes the touches, so that a drag on a row scrolls the list.
    auto* row = root.AddComponent<MissionController>();
    row->SpriteBonus = {menu_ui::kCoinIcon, menu_ui::kGemIcon};
    Transform& r = root.transform();

    platform::Text* des = ui::MakeText(r, "textDesMission", "", {}, {620.f, 96.f}, 34.f, false);
    Place(des, {0.f, 1.f}, {36.f, -8.f}, {620.f, 96.f});
    des->alignment = platform::TextAlign::MiddleLeft;
    des->outline = 3.f;
    row->textDesMission = des;

    platform::Image* track = Picture(r, "ProgressBar", "UI/ProgressBarBg", {}, {620.f, 56.f});
    Place(track, {0.f, 0.f}, {36.f, 26.f}, {620.f, 56.f});
    platform::Image* fill = Picture(track->transform(), "clipProgress", "UI/ProgressBarFill", {}, {620.f, 56.f});
    fill->type = platform::ImageType::Filled;
    fill->fillAmount = 0.f;
    row->clipProgress = fill;
    platform::Text* progress = ui::MakeText(track->transform(), "textProgress", "", {}, {600.f, 50.f}, 34.f, false);
    progress->outline = 3.f;
    row->textProgress = progress;

    // The reward: icon and amount, centred over the claim button.
    GameObject* reward = ui::MakeRect(r, "Reward", {}, {230.f, 70.f});
    Place(reward, {1.f, 1.f}, {-24.f, -12.f}, {230.f, 70.f});
    platform::Image* icon = Picture(reward->transform(), "ImageBonus", menu_ui::kCoinIcon, {-78.f, 0.f}, {64.f, 64.f});
    icon->preserveAspect = true;
    icon->SetNativeSize();  // as the row shows it once it knows the reward
    row->ImageBonus = icon;
    row->posCoin = icon->gameObject().GetComponent<platform::RectTransform>();
    platform::Text* bonus = ui::MakeText(reward->transform(), "textBonus", "", {35.f, 0.f}, {160.f, 64.f}, 40.f, false);
    bonus->alignment = platform::TextAlign::MiddleLeft;
    bonus->outline = 3.f;
    row->textBonus = bonus;

    platform::Button* claim = ui::MakeButton(r, "OnclickReceive", "UI/ButtonStart", {}, {230.f, 92.f}, *row,
                                             &MissionController::OnclickReceive, "UIText/Claim", 40.f);
    Place(claim, {1.f, 0.f}, {-24.f, 14.f}, {230.f, 92.f});
    row->btnReceive = &claim->gameObject();
}

void BuildSystemMission(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* panel = root.AddComponent<SystemMissionController>();
    panel->bgMission = "UIMain/missionRow";

    platform::Image* frame = ui::MakeImage(root.transform(), "board", "UIMain/WindowFrame", {}, {});
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    auto* boardRect = frame->gameObject().GetComponent<platform::RectTransform>();
    menu_ui::PanelBoard(*boardRect);
    boardRect->anchoredPosition.x = SystemMissionController::kOutX;  // slides in when the panel opens
    panel->board = boardRect;
    Transform& f = frame->transform();

    platform::Text* title = ui::MakeText(f, "Title", "UIText/Missions", {}, {700.f, 110.f}, 72.f);
    Place(title, {0.5f, 1.f}, {0.f, -40.f}, {700.f, 110.f});
    platform::Button* close = ui::MakeButton(f, "OnclickClose", "UIMain/ButtonBack", {}, {120.f, 120.f}, *panel,
                                             &SystemMissionController::OnclickClose);
    Place(close, {0.f, 1.f}, {40.f, -36.f}, {120.f, 120.f});

    // The rows scroll inside the frame below the title.
    GameObject* view = ui::MakeStretch(f, "List");
    view->GetComponent<platform::RectTransform>()->SetStretch(20.f, 40.f, 20.f, kListTop);
    view->AddComponent<platform::Image>()->color = platform::Color::Hex(0x000000, 0.f);  // drags between rows
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    GameObject* content = GameObject::Create("content", &view->transform());
    auto* contentRect = content->AddComponent<platform::RectTransform>();
    contentRect->SetAnchor({0.5f, 1.f}, {}, {kRowWidth, 0.f});
    scroll->content = contentRect;
    panel->content = contentRect;
}

const bool registered = [] {
    platform::Resources::Register("UIMain/systemMission", BuildSystemMission);
    platform::Resources::Register("UIMain/missionRow", BuildMissionRow);
    return true;
}();

}  // namespace
