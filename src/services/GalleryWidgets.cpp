/*
 * Fills the gallery's last page with sample interface widgets and keeps them moving. Awake builds
 * the whole tree once and keeps references to the few widgets that change; Update then drives
 * those from a clock of its own. Because Gallery deactivates this object on other pages, the clock
 * pauses there and the motion resumes where it stopped. The one button with a handler counts its
 * presses, and the counter text shows them.
 */
#include "services/GalleryWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <cmath>
#include <string>

using namespace platform;

void GalleryWidgets::Awake() {
    auto* canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    Transform& root = transform();
    // The widgets sit where the gallery's art grid is on the other pages (y from 905 down).
    Image* panel = ui::MakeImage(root, "Panel", "UI/Panel", {0.f, -450.f}, {1040.f, 990.f});
    panel->type = ImageType::Sliced;
    panel->sliceBorder = 44.f;
    // The backdrop is decoration, so it stays out of pointer hit tests.
    panel->raycastTarget = false;
    Transform& p = panel->transform();

    ui::MakeText(p, "Heading", "UIText/Gallery", {0.f, 430.f}, {900.f, 80.f}, 54.f);
    Button* start = ui::MakeButton(p, "OnclickStart", "UI/ButtonStart", {-250.f, 300.f}, {420.f, 140.f}, *this,
                                   [this] { ++presses; }, "UIText/Start");
    (void)start;
    // Has no click handler; Update sets its pressed look on a timer.
    Button* pulsing = ui::MakeButton(p, "OnclickPressed", "UI/Button", {250.f, 300.f}, {360.f, 126.f}, nullptr, "UIText/Battle");
    pulsing_ = Ref<Button>(pulsing);
    Button* disabled = ui::MakeButton(p, "OnclickDisabled", "UI/Button", {250.f, 150.f}, {360.f, 126.f}, nullptr, "UIText/Back");
    disabled->interactable = false;

    ui::MakeImage(p, "BarBg", "UI/ProgressBarBg", {-250.f, 150.f}, {420.f, 46.f});
    Image* bar = ui::MakeImage(p, "BarFill", "UI/ProgressBarFill", {-250.f, 150.f}, {420.f, 46.f});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar_ = Ref<Image>(bar);

    ui::MakeImage(p, "SkillIcon", "IconSkill/3", {-360.f, -60.f}, {170.f, 170.f});
    // The mask is larger than the icon (190 against 170), so a full fill covers it completely, and
    // it stays within the 200 of the button image.
    Image* mask = ui::MakeImage(p, "SkillMask", "UIGamePlay/SkillMask", {-360.f, -60.f}, {190.f, 190.f});
    mask->type = ImageType::Filled;
    mask->fillMethod = FillMethod::Radial360;
    cooldown_ = Ref<Image>(mask);
    ui::MakeImage(p, "SkillButton", "UIGamePlay/SkillButton", {-360.f, -60.f}, {200.f, 200.f});

    GameObject* hero = ui::MakeRect(p, "Hero", {-90.f, -60.f}, {220.f, 220.f});
    auto* skeleton = hero->AddComponent<SkeletonGraphic>();
    skeleton->SetSkeletonData("SkeletonHero/8");
    skeleton->SetSkin("set 3");
    skeleton->SetAnimation(0, "idle", true);

    // A list longer than its panel, scrolled back and forth by Update.
    Image* view = ui::MakeImage(p, "List", "", {270.f, -90.f}, {380.f, 300.f});
    view->color = {0.f, 0.f, 0.f, 0.25f};
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", &view->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    // Eight rows of 90 make the content 720 high in a view of 300, leaving 420 to scroll. It hangs
    // from the view's top edge.
    contentRect->SetAnchor({0.5f, 1.f}, {0.f, 0.f}, {380.f, 8 * 90.f});
    scroll->content = Ref<RectTransform>(contentRect);
    for (int i = 0; i < 8; ++i) {
        Image* row = ui::MakeImage(content->transform(), "Row", i % 2 ? "UI/Button" : "UI/ButtonStart",
                                   {0.f, -45.f - 90.f * i}, {340.f, 78.f});
        // Rows are placed from the content's top edge, so their offsets count downwards: row 0 is
        // centred at -45 and row 7 at -675, inside the 720.
        row->gameObject().GetComponent<RectTransform>()->anchorMin = {0.5f, 1.f};
        row->gameObject().GetComponent<RectTransform>()->anchorMax = {0.5f, 1.f};
        ui::MakeText(row->transform(), "Label", "Heroes/Name_Hero_" + std::to_string(i), {0.f, 0.f}, {320.f, 70.f}, 40.f);
    }
    list_ = Ref<ScrollRect>(scroll);

    Text* sample = ui::MakeText(p, "Sample", "UIText/Sample", {0.f, -330.f}, {960.f, 110.f}, 60.f);
    sample->color = Color::Hex(0xffe27a);
    sample->outline = 6.f;
    Text* counter = ui::MakeText(p, "Counter", "0", {0.f, -430.f}, {600.f, 70.f}, 44.f, false);
    counter_ = Ref<Text>(counter);
}

void GalleryWidgets::Update() {
    time_ += Time::deltaTime;
    // Swings between 0 and 1, the whole scroll range, about every 3.7 seconds.
    float wave = 0.5f + 0.5f * std::sin(time_ * 1.7f);
    // Fills in 3 seconds and starts over: at 4.5 seconds it is half full.
    if (bar_) bar_->fillAmount = std::fmod(time_ / 3.f, 1.f);
    // Runs the other way, from full to empty in 4 seconds, as a cooldown does: after 1 second 0.75
    // is left.
    if (cooldown_) cooldown_->fillAmount = 1.f - std::fmod(time_ / 4.f, 1.f);
    // Held down for the first 0.4 seconds of each 1.2.
    if (pulsing_) pulsing_->SetPressed(std::fmod(time_, 1.2f) < 0.4f);
    if (list_) list_->SetNormalizedPosition(wave);
    // Tenths of a second, then presses: 2.37 seconds and 3 presses read "23 · 3".
    if (counter_) counter_->SetText(std::to_string(static_cast<int>(time_ * 10.f)) + " · " + std::to_string(presses));
}
