// The hero panel "UIMain/systemHero" (the hero tab), its tier-upgrade effect "UIMain/EffUpgrade" and the
// awakening information window "UIMain/InfoAwakeHero".
//
// Layout in canvas units. The panel is a column of the menu's middle layer (menu_ui::PanelBoard); its content, 940
// wide and 1290 high, scrolls where the layer is lower than that (landscape windows). From the top:
// the hero's name; the hero on its showcase with the tier stars, level and experience at the left,
// the four stats and the awakening button at the right; the skill row (icon, name and level, what
// it does, the upgrade button); the roster, two rows of five.
#include "menus/CurrencyManager.h"
#include "menus/InfoAwakeHero.h"
#include "menus/HeroGrid.h"
#include "menus/MenuWidgets.h"
#include "menus/SystemHeroController.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SkeletonGraphic.h"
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

// Anchor at the parent's top centre: offsets go left and right from the middle, and downwards as
// negative y.
constexpr Vector2 kTop{0.5f, 1.f};
constexpr float kContentWidth = 940.f;
constexpr float kContentHeight = 1290.f;  // within the view of a 9:16 phone (1292)

// Every caller passes isTerm itself: true for a localization key, false for text that is filled in
// later. The position is measured from the top centre of `parent`, so the same offset means
// different places in the content, the stats box and the skill box.
platform::Text* Line(Transform& parent, const std::string& name, const std::string& termOrText, Vector2 at,
                     Vector2 size, float fontSize, bool isTerm, platform::TextAlign align) {
    platform::Text* text = ui::MakeText(parent, name, termOrText, {}, size, fontSize, isTerm);
    Place(text, kTop, at, size);
    text->alignment = align;
    text->outline = 3.f;
    return text;
}

// A coin button: its label over the price with a coin.
platform::Button* CoinButton(Transform& parent, const std::string& handler, const std::string& label, Vector2 at,
                             SystemHeroController& panel, void (SystemHeroController::*onClick)(),
                             platform::Ref<platform::Text>& price) {
    const Vector2 size{330.f, 140.f};
    platform::Button* button = ui::MakeButton(parent, handler, "UI/ButtonStart", {}, size, panel, onClick);
    Place(button, kTop, at, size);
    Transform& b = button->transform();
    // Label and price share the button's height of 140: the label is centred 26 above the middle,
    // the coin and the price 30 below it.
    platform::Text* name = ui::MakeText(b, "Label", label, {0.f, 26.f}, {300.f, 60.f}, 44.f);
    name->outline = 3.f;
    Picture(b, "Coin", menu_ui::kCoinIcon, {-70.f, -30.f}, {48.f, 48.f});
    platform::Text* amount = ui::MakeText(b, "Price", "0", {30.f, -30.f}, {160.f, 50.f}, 38.f, false);
    amount->alignment = platform::TextAlign::MiddleLeft;
    amount->outline = 3.f;
    // Points the caller's field at this button's price text, so that the awakening and the skill
    // button each update their own price. The "0" stands until a price is written.
    price = amount;
    button->gameObject().AddComponent<platform::UiPulse>()->amount = 0.04f;
    return button;
}

// Creates the widgets and hands the controller a reference to each one it has to change. The lists
// filled here (stars, stats, roster) are read by position, so the order of creation is part of the
// contract with the controller.
void BuildSystemHero(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* panel = root.AddComponent<SystemHeroController>();
    // The payer sits on the same object as the panel and so lives exactly as long as it does.
    panel->currency = root.AddComponent<CurrencyManager>();
    // Must stay equal to the name under which BuildEffUpgrade is registered at the end.
    panel->EffUpgrade = "UIMain/EffUpgrade";

    platform::Image* frame = ui::MakeImage(root.transform(), "board", "UIMain/WindowFrame", {}, {});
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    auto* boardRect = frame->gameObject().GetComponent<platform::RectTransform>();
    menu_ui::PanelBoard(*boardRect);
    boardRect->anchoredPosition.x = SystemHeroController::kOutX;  // slides in when the panel opens
    panel->board = boardRect;
    Transform& f = frame->transform();

    // A child of the board, not of the scrolled content: it slides with the panel but stays put
    // while the content scrolls.
    platform::Button* close = ui::MakeButton(f, "OnclickBack", "UIMain/ButtonBack", {}, {120.f, 120.f}, *panel,
                                             &SystemHeroController::OnclickBack);
    Place(close, {0.f, 1.f}, {40.f, -36.f}, {120.f, 120.f});
    panel->btnClose = &close->gameObject();

    GameObject* view = ui::MakeStretch(f, "View");
    // Insets the scrolled area from the board's edges, so that the content does not run over the
    // frame.
    view->GetComponent<platform::RectTransform>()->SetStretch(20.f, 30.f, 20.f, 30.f);
    view->AddComponent<platform::Image>()->color = platform::Color::Hex(0x000000, 0.f);  // drags anywhere scroll
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    GameObject* content = GameObject::Create("content", &view->transform());
    auto* contentRect = content->AddComponent<platform::RectTransform>();
    // Anchored by its top, so the panel opens at the hero's name and whatever does not fit hangs
    // below the view, where scrolling reaches it.
    contentRect->SetAnchor(kTop, {}, {kContentWidth, kContentHeight});
    scroll->content = contentRect;
    Transform& c = content->transform();

    panel->nameHero = Line(c, "nameHero", "", {0.f, -20.f}, {600.f, 100.f}, 70.f, false, platform::TextAlign::MiddleCenter);

    // The hero, its tier, level and experience.
    platform::Image* show = Picture(c, "Showcase", "UIMain/Showcase", {}, {440.f, 300.f});
    // The left column is centred at -235 and the right one at 235. At widths of 440 and 430 they
    // cover -455 to -15 and 20 to 450, inside the content's half width of 470.
    Place(show, kTop, {-235.f, -150.f}, {440.f, 300.f});
    GameObject* hero = ui::MakeRect(show->transform(), "skeletonHero", {0.f, 30.f}, {280.f, 280.f});
    auto* skeleton = hero->AddComponent<platform::SkeletonGraphic>();
    // The hero's picture lets touches through, so a drag that begins on it still reaches the view
    // behind and scrolls.
    skeleton->raycastTarget = false;
    panel->skeletonHero = skeleton;
    GameObject* stars = ui::MakeRect(c, "Stars", {}, {240.f, 70.f});
    Place(stars, kTop, {-235.f, -465.f}, {240.f, 70.f});
    // Each place gets a dim star and then a bright one at the same spot. The bright star covers
    // the dim one, and hiding it leaves the dim one in view, so the controller needs only the
    // bright ones.
    for (int s = 0; s < SystemHeroController::kMaxQuality; ++s) {
        Picture(stars->transform(), fmt::format("StarOff{}", s), "UIMain/Star", {-75.f + 75.f * s, 0.f}, {66.f, 66.f})
            ->color = platform::Color::Hex(0x3a2a40, 0.6f);
        // Star s stands at -75 + 75 * s, that is -75, 0 and 75 for the first three. A fourth would
        // be centred at 150, outside the row's half width of 120.
        panel->stars.push_back(
            &Picture(stars->transform(), fmt::format("Star{}", s), "UIMain/Star", {-75.f + 75.f * s, 0.f}, {66.f, 66.f})
                 ->gameObject());
    }
    platform::Button* info = ui::MakeButton(c, "OnclickInfoAwakeHero", "UIMain/ButtonInfo", {}, {100.f, 100.f}, *panel,
                                            &SystemHeroController::OnclickInfoAwakeHero);
    // Left of the star row: the button ends at -415 + 50 = -365 and the row begins at -235 - 120 =
    // -355.
    Place(info, kTop, {-415.f, -450.f}, {100.f, 100.f});
    panel->levelHero = Line(c, "levelHero", "", {-235.f, -540.f}, {420.f, 60.f}, 44.f, false,
                            platform::TextAlign::MiddleCenter);
    platform::Image* bar = Picture(c, "ExpBar", "UI/ProgressBarBg", {}, {420.f, 44.f});
    Place(bar, kTop, {-235.f, -610.f}, {420.f, 44.f});
    platform::Image* fill = Picture(bar->transform(), "ClipExp", "UI/ProgressBarFill", {}, {420.f, 44.f});
    // As a filled image the bar is cut by fillAmount, from 0 for empty to 1 for full, while its
    // rectangle keeps the full 420 width. It starts empty.
    fill->type = platform::ImageType::Filled;
    fill->fillAmount = 0.f;
    panel->ClipExp = fill;

    // The stats the stage gives the hero, and the awakening.
    platform::Image* stats = Picture(c, "Stats", "UIMain/InfoBox", {}, {430.f, 330.f});
    stats->type = platform::ImageType::Sliced;
    stats->sliceBorder = 40.f;
    Place(stats, kTop, {235.f, -140.f}, {430.f, 330.f});
    // The order fixes the meaning of texhMeshInfoPlayer: 0 attack, 1 health, 2 armor, 3 reach.
    // Reordering the labels alone would put the values beside the wrong names.
    const char* labels[] = {"UIText/Stat_Attack", "UIText/Stat_Health", "UIText/Stat_Armor", "UIText/Stat_Reach"};
    for (int i = 0; i < 4; ++i) {
        // The rows begin at -22, -94, -166 and -238; the last ends at 238 + 64 = 302, inside the
        // box's height of 330.
        const float y = -22.f - 72.f * i;
        Line(stats->transform(), fmt::format("Label{}", i), labels[i], {-85.f, y}, {240.f, 64.f}, 36.f, true,
             platform::TextAlign::MiddleLeft)
            ->color = platform::Color::Hex(0xffe07a);
        // The value's field runs from 45 to 205, just past the label's end at -85 + 120 = 35, so a
        // long label and a long value do not meet.
        panel->texhMeshInfoPlayer.push_back(Line(stats->transform(), fmt::format("texhMeshInfoPlayer{}", i), "0",
                                                 {125.f, y}, {160.f, 64.f}, 38.f, false,
                                                 platform::TextAlign::MiddleRight));
    }
    // The panel keeps the button's whole object, so the button can be hidden together with its
    // label, coin and price. It begins 20 below the stats box, which ends at 140 + 330 = 470.
    panel->btnAwakeHero = &CoinButton(c, "OnclickUpgradeTierHero", "UIText/Awaken", {235.f, -490.f}, *panel,
                                      &SystemHeroController::OnclickUpgradeTierHero, panel->textPriceAwakeHero)
                               ->gameObject();

    // The skill.
    platform::Image* skillBox = Picture(c, "Skill", "UIMain/InfoBox", {}, {900.f, 290.f});
    skillBox->type = platform::ImageType::Sliced;
    skillBox->sliceBorder = 40.f;
    Place(skillBox, kTop, {0.f, -660.f}, {900.f, 290.f});
    Transform& s = skillBox->transform();
    // A first picture, which holds until the controller puts the chosen hero's skill icon through
    // ImageSkill.
    platform::Image* icon = Picture(s, "ImageSkill", "IconSkill/0", {}, {130.f, 130.f});
    Place(icon, {0.f, 1.f}, {24.f, -24.f}, {130.f, 130.f});
    panel->ImageSkill = icon;
    // The name begins at 90 - 340 = -250, clear of the icon, whose right edge is at -450 + 24 +
    // 130 = -296. The description below uses the same x and width, so both line up on the left.
    panel->nameSkill = Line(s, "nameSkill", "", {90.f, -14.f}, {680.f, 60.f}, 42.f, false, platform::TextAlign::MiddleLeft);
    panel->nameSkill->color = platform::Color::Hex(0xffe07a);
    platform::Text* des = Line(s, "desSkillNow", "", {90.f, -74.f}, {680.f, 110.f}, 32.f, false,
                               platform::TextAlign::UpperLeft);
    panel->desSkillNow = des;
    // Its parent is the skill box, so the offset counts from the box's top, not from the
    // content's.
    platform::Button* upgrade = CoinButton(s, "OnclickUpgradeSkillHero", "UIText/Upgrade", {250.f, -160.f}, *panel,
                                           &SystemHeroController::OnclickUpgradeSkillHero, panel->textPriceUpgradeSkill);
    panel->btnUpgradeSkill = &upgrade->gameObject();

    // The roster: ten slots, two rows of five; the selection ring goes behind the chosen one.
    menu_ui::BuildHeroGrid(c, *panel, 900.f, -955.f);
}

// The awakening information window: the hero, a line per tier on an inset box, OK.
void BuildInfoAwakeHero(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* window = root.AddComponent<InfoAwakeHero>();
    // Created before the board, so it is drawn behind the board and covers everything beneath the
    // window.
    GameObject* dim = ui::MakeStretch(root.transform(), "Dim");
    dim->AddComponent<platform::Image>()->color = platform::Color::Hex(0x0b0812, 0.62f);  // takes the menu's touches
    platform::Image* frame = ui::MakeImage(root.transform(), "board", "UIMain/WindowFrame", {}, {900.f, 1060.f});
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    // The window moves or scales its contents through this rectangle; the dim is outside it.
    window->board = frame->gameObject().GetComponent<platform::RectTransform>();
    Transform& f = frame->transform();
    Line(f, "Title", "UIText/Awaken", {0.f, -40.f}, {700.f, 110.f}, 72.f, true, platform::TextAlign::MiddleCenter);
    platform::Image* show = Picture(f, "Showcase", "UIMain/Showcase", {}, {440.f, 300.f});
    Place(show, kTop, {0.f, -160.f}, {440.f, 300.f});
    GameObject* hero = ui::MakeRect(show->transform(), "skeletonHr", {0.f, 30.f}, {280.f, 280.f});
    auto* skeleton = hero->AddComponent<platform::SkeletonGraphic>();
    skeleton->raycastTarget = false;
    window->skeletonHr = skeleton;
    window->SetSkeletonHero(0, 0);  // until the hero panel says which hero
    platform::Image* box = Picture(f, "Qualities", "UIMain/InfoBox", {}, {800.f, 330.f});
    box->type = platform::ImageType::Sliced;
    box->sliceBorder = 40.f;
    // The box ends at 490 + 330 = 820 and the OK button begins at 1060 - 50 - 140 = 870, which
    // leaves 50 between them.
    Place(box, kTop, {0.f, -490.f}, {800.f, 330.f});
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers' rows begin at -30, -130 and -230; the last ends at 320 of the box's 330, so a
        // fourth row would need a taller box.
        const float y = -30.f - 100.f * tier;
        GameObject* stars = ui::MakeRect(box->transform(), fmt::format("Stars{}", tier), {}, {150.f, 90.f});
        Place(stars, {0.f, 1.f}, {24.f, y}, {150.f, 90.f});
        // Tier 0 shows one star and tier 2 three, since the bound is inclusive. They fill from the
        // left at -45, 0 and 45, so that the rows share a left edge.
        for (int s = 0; s <= tier; ++s)
            Picture(stars->transform(), fmt::format("Star{}", s), "UIMain/Star", {-45.f + 45.f * s, 0.f}, {44.f, 44.f});
        platform::Text* text = ui::MakeText(box->transform(), fmt::format("textQuality{}", tier), "", {}, {590.f, 90.f},
                                            42.f, false);
        // The text begins 16 after the star field, which ends at 24 + 150 = 174, and runs to 190 +
        // 590 = 780 of the box's 800.
        Place(text, {0.f, 1.f}, {190.f, y}, {590.f, 90.f});
        text->alignment = platform::TextAlign::MiddleLeft;
        text->outline = 3.f;
        text->color = platform::Color::Hex(0xa8967e);  // a tier not reached yet
        // Pushed in tier order, so the index in textQuality is the tier.
        window->textQuality.push_back(text);
    }
    platform::Button* ok = ui::MakeButton(f, "OnclickOk", "UI/ButtonStart", {}, {400.f, 140.f}, *window,
                                          &InfoAwakeHero::OnclickOk, "UIText/Ok", 60.f);
    Place(ok, {0.5f, 0.f}, {0.f, 50.f}, {400.f, 140.f});
}

// A prefab of its own, a single pulsing picture with a fixed size, centred in whatever parent it
// is created under.
void BuildEffUpgrade(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetCentered({}, {320.f, 320.f});
    auto* image = root.AddComponent<platform::Image>();
    image->sprite = "UIMain/EffUpgrade";
    // The effect must not take touches, or it would block the buttons it is shown over.
    image->raycastTarget = false;
    root.AddComponent<platform::UiPulse>()->amount = 0.15f;
}

// The three names are registered while this constant is initialised; they are the keys by which
// the prefabs are created, so a renamed one must change at its users too.
const bool registered = [] {
    platform::Resources::Register("UIMain/systemHero", BuildSystemHero);
    platform::Resources::Register("UIMain/EffUpgrade", BuildEffUpgrade);
    platform::Resources::Register("UIMain/InfoAwakeHero", BuildInfoAwakeHero);
    return true;
}();

}  // namespace
