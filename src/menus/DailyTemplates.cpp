// The daily-reward window "UIMain/dailyReward": a dimmed screen with the calendar's board, the
// title and the close button, six day cells in two rows of three and the seventh day's big cell
// across the bottom. Each cell shows its day, its box (the collect button: tap a ready box to open
// it), a tick once collected, and what the box holds.
//
// Layout in canvas units: the board is 1000 × 1320, centred, so it fits the lowest canvas (1440).
#include "core/GameManager.h"
#include "menus/DailyRewards.h"
#include "menus/MenuWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"

#include <fmt/format.h>

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using menu_ui::Place;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

// Anchor at the parent's top centre: x counts from the middle, and y is negative going down.
constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kBoard{1000.f, 1320.f};
// The cells keep clear of the frame's border at the board's bottom edge.
constexpr Vector2 kCell{290.f, 326.f};
// The big cell's top lies 210 + 2 * (326 + 14) = 890 below the board's top and its bottom at 1230,
// which leaves 90 of the board's 1320, the same as the frame's slice border. Raising any of these
// heights eats into that border.
constexpr Vector2 kBigCell{890.f, 340.f};
constexpr float kFirstRow = 210.f;  // the first row's top, down from the board's top
constexpr float kRowGap = 14.f;

// A term is a localization key; with isTerm false the string is taken as plain text.
platform::Text* Line(Transform& parent, const std::string& name, const std::string& term, Vector2 anchor, Vector2 at,
                     Vector2 size, float fontSize, bool isTerm = true) {
    platform::Text* text = ui::MakeText(parent, name, term, {}, size, fontSize, isTerm);
    Place(text, anchor, at, size);
    text->outline = 3.f;
    return text;
}

// What box `day` holds, as icons with amounts, in a row centred at `at` of the cell (bottom
// edge), or one above the other.
void RewardLine(Transform& cell, int day, Vector2 at, float iconSize, float width, bool stacked) {
    const DailyRewards::Reward& reward = DailyRewards::kRewards[static_cast<size_t>(day)];
    struct Part {
        std::string icon;
        std::string text;
        bool isTerm;
    };
    // Holds one entry per kind of reward, in the order coins, gems, hero. The seventh day gives
    // two entries, 10000 coins and 8 gems; the other days give one.
    std::vector<Part> parts;
    if (reward.coins > 0) parts.push_back({menu_ui::kCoinIcon, fmt::format("{}", reward.coins), false});
    if (reward.gems > 0) parts.push_back({menu_ui::kGemIcon, fmt::format("{}", reward.gems), false});
    if (reward.hero) parts.push_back({"SkeletonHero/9/front", "Heroes/Name_Hero_9", true});
    for (size_t i = 0; i < parts.size(); ++i) {
        // Centres the row on `at`: one part gets offset 0, two parts get -0.5 and 0.5. The
        // unsigned size() - 1 cannot wrap, because the loop body runs with at least one part.
        const float offset = static_cast<float>(i) - (parts.size() - 1) * 0.5f;
        // Stacking subtracts the offset so that the first part ends up on top: in the big cell,
        // with at.y 130 and icons of 96, the coins sit at 130 + 56 = 186 and the gems at 130 - 56
        // = 74.
        const Vector2 place = stacked ? Vector2{at.x, at.y - offset * (iconSize + 16.f)} : Vector2{at.x + offset * width, at.y};
        GameObject* part = ui::MakeRect(cell, fmt::format("Reward{}", i), {}, {width, iconSize});
        Place(part, {0.5f, 0.f}, place, {width, iconSize});
        platform::Image* icon = Picture(part->transform(), "Icon", parts[i].icon, {}, {iconSize, iconSize});
        Place(icon, {0.f, 0.5f}, {10.f, 0.f}, {iconSize, iconSize});
        // A hero portrait is drawn from skeleton parts and needs a skin; the coin and gem icons
        // are plain pictures and keep theirs unset.
        if (parts[i].icon.starts_with("SkeletonHero/")) icon->skin = "set 0";
        platform::Text* amount = ui::MakeText(part->transform(), "Amount", parts[i].text, {}, {}, iconSize * 0.62f,
                                              parts[i].isTerm);
        // The text fills the part beside the icon. With an icon of 60 the icon ends at 10 + 60 =
        // 70 and the text begins at 74.
        amount->gameObject().GetComponent<platform::RectTransform>()->SetStretch(iconSize + 14.f, 0.f, 0.f, 0.f);
        amount->alignment = platform::TextAlign::MiddleLeft;
        amount->outline = 3.f;
        amount->wrap = false;
    }
}

// Appends one label, one box and one tick to the window's lists. DailyRewards uses the position in
// those lists as the day, so cells must be built in day order, each adding all three.
void BuildCell(Transform& board, DailyRewards& window, int day, Vector2 at, Vector2 size) {
    const bool big = day == DailyRewards::kBigBox;
    GameObject* cell = ui::MakeRect(board, fmt::format("Day({})", day), {}, size);
    Place(cell, kTop, at, size);
    Transform& c = cell->transform();
    platform::Image* back = Picture(c, "Back", "UIMain/InfoBox", {}, {});
    back->type = platform::ImageType::Sliced;
    back->sliceBorder = 40.f;
    back->gameObject().GetComponent<platform::RectTransform>()->SetStretch();

    // The label starts empty; DailyRewards::SetTextDay fills it with the day's number when the
    // window starts.
    platform::Text* label = big ? Line(c, "textDay", "", {0.f, 1.f}, {30.f, -14.f}, {300.f, 70.f}, 48.f, false)
                                : Line(c, "textDay", "", kTop, {0.f, -10.f}, {260.f, 64.f}, 44.f, false);
    if (big) label->alignment = platform::TextAlign::MiddleLeft;
    label->color = platform::Color::Hex(0xffe07a);
    window.textDay.push_back(label);

    const Vector2 touch = big ? Vector2{340.f, 280.f} : Vector2{226.f, 190.f};
    // The handler copies `day`, since the loop variable that supplied it is gone by the time of a
    // tap. It keeps a plain pointer to the window, whose object is also the root of this button.
    platform::Button* button = ui::MakeButton(c, fmt::format("OnclickCollect({})", day), "", {}, touch, window,
                                              [w = &window, day] { w->OnclickCollect(day); });
    Place(button, big ? Vector2{0.f, 0.5f} : Vector2{0.5f, 0.5f}, big ? Vector2{60.f, -20.f} : Vector2{0.f, 8.f}, touch);
    button->GetComponent<platform::Image>()->color = platform::Color{1.f, 1.f, 1.f, 0.f};
    // The box must be a direct child of the button, because SetBoxBonus finds the button through
    // the box's parent. It begins with the "to come" picture until Start paints the real state.
    platform::Image* box = Picture(button->transform(), "Box", window.spriteBoxBonus[big ? 2 : 0], {}, touch);
    // SetBoxBonus switches this pulse on for a ready box and off for the others.
    box->gameObject().AddComponent<platform::UiPulse>()->amount = 0.08f;
    window.boxBonus.push_back(box);
    platform::Image* tick = Picture(button->transform(), "Ticked", "UIMain/Check", {}, {96.f, 96.f});
    Place(tick, {1.f, 0.f}, {-6.f, 6.f}, {96.f, 96.f});
    window.Ticked.push_back(&tick->gameObject());

    // Only the big cell stacks its rewards, to the right of its box; the small cells have a single
    // part, centred along the bottom edge.
    if (big)
        RewardLine(c, day, {200.f, 130.f}, 96.f, 340.f, true);
    else
        RewardLine(c, day, {0.f, 16.f}, 60.f, 250.f, false);
}

void BuildDailyReward(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* window = root.AddComponent<DailyRewards>();
    // Has to be filled before the cells are built, because BuildCell reads its entries 0 and 2 for
    // the first pictures. The order matches the index computed in SetBoxBonus.
    window->spriteBoxBonus = {"UIMain/BoxSmall", "UIMain/BoxSmallReady", "UIMain/BoxBig", "UIMain/BoxBigReady"};

    GameObject* dim = ui::MakeStretch(root.transform(), "Dim");
    dim->AddComponent<platform::Image>()->color = platform::Color::Hex(0x0b0812, 0.62f);  // holds the menu's touches
    platform::Image* frame = ui::MakeImage(root.transform(), "board", "UIMain/WindowFrame", {}, kBoard);
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    // This is the rectangle that Start and OnclickClose slide; the dim is its sibling, so it stays
    // in place while the board moves.
    window->board = frame->rectTransform();
    Transform& f = frame->transform();

    Line(f, "Title", "UIText/DailyRewards", kTop, {0.f, -40.f}, {640.f, 110.f}, 70.f)->outline = 4.f;
    Line(f, "Hint", "UIText/DailyHint", kTop, {0.f, -140.f}, {860.f, 70.f}, 38.f);
    platform::Button* close = ui::MakeButton(f, "OnclickClose", "UIMain/ButtonBack", {}, {120.f, 120.f}, *window,
                                             &DailyRewards::OnclickClose);
    Place(close, {0.f, 1.f}, {40.f, -30.f}, {120.f, 120.f});

    for (int day = 0; day < DailyRewards::kBigBox; ++day) {
        // Day 4 gives column 1, row 1, thus x = 0 and y = -210 - 340 = -550. The columns stand at
        // -305, 0 and 305, so the three cells span 900 of the board's 1000.
        const int col = day % 3, row = day / 3;
        BuildCell(f, *window, day, {(col - 1) * (kCell.x + 15.f), -kFirstRow - row * (kCell.y + kRowGap)}, kCell);
    }
    // Built after the loop so that it lands at index 6 of the window's lists; its top is where a
    // third row would begin.
    BuildCell(f, *window, DailyRewards::kBigBox, {0.f, -kFirstRow - 2 * (kCell.y + kRowGap)}, kBigCell);
}

// Initialising this constant performs the registration, so no function has to call it.
const bool registered = [] {
    platform::Resources::Register("UIMain/dailyReward", BuildDailyReward);
    return true;
}();

}  // namespace
