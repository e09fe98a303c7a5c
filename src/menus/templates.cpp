// The menu's resource templates: the pre-battle window "UIMain/windowStage" with its leader pick,
// the starting hero's portrait "UIMain/heroAdd", the stage board "UIMain/systemFight" and its
// highlight, the flying reward icons and the tutorial hand.
//
// Layout in canvas units. The pre-battle window's frame is 1000 × 1400, centred, so it fits the
// smallest canvas (1440 high); its two panels (leader pick, stage information) fill the frame
// below its header row (counters and the back button).
#include "core/GameManager.h"
#include "menus/CurrencyManager.h"
#include "menus/HeroAdd.h"
#include "menus/HeroGrid.h"
#include "menus/MenuWidgets.h"
#include "menus/PickHeroesController.h"
#include "menus/ResourcesFly.h"
#include "menus/StageController.h"
#include "menus/SystemFightController.h"
#include "menus/TutorialUIController.h"
#include "menus/WindowStage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"

#include <fmt/format.h>

#include <string>

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using menu_ui::Place;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

// Anchors are fractions of the parent with y pointing up, so offsets from kTop are negative to go
// down and those from kBottom positive to go up.
constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kBottom{0.5f, 0.f};
constexpr Vector2 kFrameSize{1000.f, 1400.f};
// Both panels leave this much free at the top of the frame, which gives them 1400 - 130 = 1270
// units of height. Offsets taken from kTop inside a panel start below the header, so a change here
// moves the contents of both panels.
constexpr float kHeaderHeight = 130.f;

// For template roots that fill their parent. A root arrives without a RectTransform from these
// builders' point of view, so this comes before its children are laid out.
platform::RectTransform* Stretch(GameObject& root) {
    auto* rect = root.AddComponent<platform::RectTransform>();
    rect->SetStretch();
    return rect;
}


platform::Text* Label(Transform& parent, const std::string& name, const std::string& term, Vector2 anchor,
                      Vector2 position, Vector2 size, float fontSize, bool isTerm = true) {
    // The text is first made at the parent's middle and then moved to its anchor by Place. With
    // isTerm true the string is a localisation key; false is for texts that code fills in later,
    // such as a hero's name.
    platform::Text* text = ui::MakeText(parent, name, term, {}, size, fontSize, isTerm);
    Place(text, anchor, position, size);
    return text;
}

// A number beside its icon: the icon at the left of `size`, the text after it.
platform::Text* IconNumber(Transform& parent, const std::string& name, const std::string& icon, Vector2 position,
                           Vector2 size) {
    // Positions inside the row count from its middle. For size {300, 70} the icon is 70 square at
    // x -115, touching the left edge; the text is 210 wide at x 45, from -60 to 150, which leaves
    // a gap of 20 after the icon. The width therefore has to exceed the height by more than 20.
    GameObject* row = ui::MakeRect(parent, name + "Row", position, size);
    Picture(row->transform(), "Icon", icon, {-size.x * 0.5f + size.y * 0.5f, 0.f}, {size.y, size.y});
    platform::Text* text = ui::MakeText(row->transform(), name, "0", {size.y * 0.5f + 10.f, 0.f},
                                        {size.x - size.y - 20.f, size.y}, size.y * 0.62f, false);
    // Keeps the first digit beside the icon however long the number grows.
    text->alignment = platform::TextAlign::MiddleLeft;
    return text;
}

// ---- the pre-battle window ------------------------------------------------------------------------------


void BuildPickLeader(Transform& frame, WindowStage& window) {
    GameObject* pick = ui::MakeStretch(frame, "PickLeader");
    // The last inset is the top one and keeps the panel clear of the header.
    pick->GetComponent<platform::RectTransform>()->SetStretch(0.f, 0.f, 0.f, kHeaderHeight);
    window.PickLeader = pick;
    // The arrows and the hero grid are wired to this controller, which sits on the panel itself.
    // The continue button alone goes to the window, because changing panels is the window's work.
    auto* controller = pick->AddComponent<PickHeroesController>();
    Transform& p = pick->transform();

    Label(p, "Title", "UIText/PickLeader", kTop, {0.f, -10.f}, {860.f, 90.f}, 64.f);

    // The chosen hero: standing, and walking as the chain's head.
    platform::Image* stage = Picture(p, "Showcase", "UIMain/Showcase", {}, {700.f, 330.f});
    // Picture sets a position but no anchor, so pieces that hang from an edge are handed to Place
    // afterwards, with the same size given again.
    Place(stage, kTop, {0.f, -110.f}, {700.f, 330.f});
    auto makeSkeleton = [&](const char* name, float x) {
        GameObject* o = ui::MakeRect(stage->transform(), name, {x, 10.f}, {260.f, 280.f});
        auto* skeleton = o->AddComponent<platform::SkeletonGraphic>();
        // The figures are for show and must not take touches.
        skeleton->raycastTarget = false;
        return skeleton;
    };
    controller->skeletonHero = makeSkeleton("skeletonHero", -150.f);
    controller->skeletonHrLeader = makeSkeleton("skeletonHrLeader", 150.f);

    platform::Button* back = ui::MakeButton(p, "OnclickBackHero", "UI/ArrowButton", {}, {130.f, 130.f}, *controller,
                                            &PickHeroesController::OnclickBackHero);
    Place(back, kTop, {-420.f, -215.f}, {130.f, 130.f});
    // One arrow picture serves both buttons: it is turned a quarter anticlockwise for back and a
    // quarter clockwise for next.
    back->transform().SetLocalRotation(90.f);
    platform::Button* next = ui::MakeButton(p, "OnclickNextHero", "UI/ArrowButton", {}, {130.f, 130.f}, *controller,
                                            &PickHeroesController::OnclickNextHero);
    Place(next, kTop, {420.f, -215.f}, {130.f, 130.f});
    next->transform().SetLocalRotation(-90.f);
    controller->buttonNextBack = {&back->gameObject(), &next->gameObject()};

    controller->nameHero = Label(p, "nameHero", "", kTop, {-120.f, -450.f}, {440.f, 80.f}, 60.f, false);
    controller->nameHero->alignment = platform::TextAlign::MiddleLeft;
    for (int i = 0; i < 3; ++i) {
        platform::Image* star = Picture(p, fmt::format("Star{}", i), "UIMain/Star", {}, {64.f, 64.f});
        // The stars stand at x 170, 240 and 310 and are stored from left to right, so an index in
        // controller->stars is also the place in the row.
        Place(star, kTop, {170.f + 70.f * i, -458.f}, {64.f, 64.f});
        controller->stars.push_back(&star->gameObject());
    }
    controller->levelHero = Label(p, "levelHero", "", kTop, {-300.f, -540.f}, {240.f, 60.f}, 44.f, false);
    platform::Image* bar = Picture(p, "ExpBar", "UI/ProgressBarBg", {}, {420.f, 44.f});
    Place(bar, kTop, {20.f, -548.f}, {420.f, 44.f});
    platform::Image* fill = Picture(bar->transform(), "ClipExp", "UI/ProgressBarFill", {}, {420.f, 44.f});
    // A filled image shows the share of itself given by fillAmount, from 0 to 1. The bar starts
    // empty until the controller writes the hero's progress.
    fill->type = platform::ImageType::Filled;
    fill->fillAmount = 0.f;
    controller->ClipExp = fill;
    GameObject* kills = ui::MakeRect(p, "BestKill", {}, {220.f, 60.f});
    // IconNumber takes no anchor, so an empty rect is hung from the top edge and the number is
    // centred inside it.
    Place(kills, kTop, {340.f, -540.f}, {220.f, 60.f});
    controller->bestKill = IconNumber(kills->transform(), "bestKill", "UIGamePlay/IconKill", {}, {220.f, 60.f});

    // The ten portraits, two rows of five; the selection ring goes behind the chosen one.
    menu_ui::BuildHeroGrid(p, *controller, 860.f, -620.f);

    platform::Button* go = ui::MakeButton(p, "OnclickContinue", "UI/ButtonStart", {}, {480.f, 150.f}, window,
                                          &WindowStage::OnclickContinue, "UIText/Continue", 64.f);
    Place(go, kBottom, {0.f, 50.f}, {480.f, 150.f});
    go->gameObject().AddComponent<platform::UiPulse>();
    // The tutorial's continue hand is placed over this object; left unset, ShowTutorial would
    // return without making a hand.
    window.btnContinue = &go->gameObject();
}

void BuildInfoStage(Transform& frame, WindowStage& window) {
    GameObject* info = ui::MakeStretch(frame, "InfoStage");
    info->GetComponent<platform::RectTransform>()->SetStretch(0.f, 0.f, 0.f, kHeaderHeight);
    // Start and OnclickContinue switch this panel and the leader pick on and off through these
    // references.
    window.InfoStage = info;
    Transform& p = info->transform();

    // The map about to be played, its name and lap on a ribbon, the skip offer in its corner.
    platform::Image* map = Picture(p, "ImageMap", WindowStage::kMapArt + std::string("Forest"), {}, {900.f, 340.f});
    Place(map, kTop, {0.f, 0.f}, {900.f, 340.f});
    // The Forest picture is a first filling: SetTextNameMap replaces the sprite with the current
    // map's when the window starts.
    window.ImageMap = map;
    Picture(map->transform(), "MapFrame", "UIMain/MapFrame", {}, {900.f, 340.f});
    platform::Image* ribbon = Picture(map->transform(), "Ribbon", "UIMain/Ribbon", {}, {620.f, 110.f});
    Place(ribbon, kBottom, {0.f, -30.f}, {620.f, 110.f});
    // Not a term, because SetTextNameMap translates the map name itself and adds the lap number to
    // it.
    window.textNameMap = ui::MakeText(ribbon->transform(), "textNameMap", "", {0.f, 8.f}, {500.f, 80.f}, 56.f, false);
    platform::Button* skip = ui::MakeButton(map->transform(), "OnclickBuyNextStage", "UI/Button", {}, {240.f, 100.f},
                                            window, &WindowStage::OnclickBuyNextStage, "UIText/SkipStage", 44.f);
    Place(skip, {1.f, 1.f}, {-20.f, -20.f}, {240.f, 100.f});
    menu_ui::AddPriceTag(skip->transform(), WindowStage::kPrice);
    // SetButtonBuyNextStage hides the whole button, price tag included, once the stage has reached
    // key_stage.
    window.buttonBuyNextStage = &skip->gameObject();

    // The run so far and the best runs.
    platform::Image* records = Picture(p, "Records", "UIMain/InfoBox", {}, {900.f, 170.f});
    Place(records, kTop, {0.f, -385.f}, {900.f, 170.f});
    records->type = platform::ImageType::Sliced;
    // Slicing keeps the box's corners, 40 units here, at their own size while the middle stretches
    // to 900 by 170.
    records->sliceBorder = 40.f;
    Transform& r = records->transform();
    window.textCoinNow = IconNumber(r, "textCoinNow", menu_ui::kCoinIcon, {-250.f, 40.f}, {300.f, 70.f});
    window.textKillerNow = IconNumber(r, "textKillerNow", "UIGamePlay/IconKill", {-250.f, -40.f}, {300.f, 70.f});
    // Gives y 40 for the coins and -40 for the kills, level with the numbers on both sides.
    for (int row = 0; row < 2; ++row) {
        platform::Text* best =
            ui::MakeText(r, fmt::format("Best{}", row), "UIText/Best", {80.f, 40.f - 80.f * row}, {220.f, 66.f}, 40.f);
        best->color = platform::Color::Hex(0xffe07a);
    }
    // Across the 900 wide box the run's numbers cover x -400 to -100, the labels -30 to 190 and
    // the best values 210 to 430, so the columns do not touch.
    window.textCoinTop = IconNumber(r, "textCoinTop", menu_ui::kCoinIcon, {320.f, 40.f}, {220.f, 70.f});
    window.textKillerTop = IconNumber(r, "textKillerTop", "UIGamePlay/IconKill", {320.f, -40.f}, {220.f, 70.f});

    // The starting chain: the count, the add offer and the portraits.
    GameObject* count = ui::MakeRect(p, "NumberHero", {}, {300.f, 90.f});
    // An anchored holder again, as for the best kills in the leader pick.
    Place(count, kTop, {-300.f, -570.f}, {300.f, 90.f});
    window.textNumberHero = IconNumber(count->transform(), "textNumberHero", "UIGamePlay/IconHero", {}, {300.f, 90.f});
    platform::Button* add = ui::MakeButton(p, "OnclickBuyAddHero", "UI/Button", {}, {420.f, 104.f}, window,
                                           &WindowStage::OnclickBuyAddHero, "UIText/AddHero", 42.f);
    Place(add, kTop, {230.f, -566.f}, {420.f, 104.f});
    // The tag reads the same kPrice that the purchase hands to checkGem, so the price shown and
    // the price asked stay equal.
    menu_ui::AddPriceTag(add->transform(), WindowStage::kPrice);
    platform::Image* strip = Picture(p, "contentHeroAdd", "UIMain/InfoBox", {}, {900.f, 130.f});
    strip->type = platform::ImageType::Sliced;
    strip->sliceBorder = 40.f;
    Place(strip, kTop, {0.f, -690.f}, {900.f, 130.f});
    // The strip must stay free of other children: InstanceHeroAdd works out a portrait's place
    // from the child count, and anything else in here would shift the row to the right.
    window.contentHeroAdd = &strip->gameObject();
    // Has to match the name under which BuildHeroAdd is registered at the end, since the window
    // creates portraits by this string.
    window.heroAdd = "UIMain/heroAdd";

    // The four boosts, each with its price or its bought mark.
    for (int i = 0; i < GameManager::kBoosts; ++i) {
        // The slots are centred at x -345, -115, 115 and 345. At 210 wide they leave gaps of 20
        // and fill exactly 900, the width of the map and the boxes above.
        Vector2 at{-345.f + 230.f * i, -835.f};
        const Vector2 size{210.f, 210.f};
        const std::string icon = fmt::format("UIMain/Boost_{}", i);
        // The listener outlives this function, so it holds the window's pointer and a copy of i. A
        // reference to the loop variable would be dead by the time of the press.
        platform::Button* buy = ui::MakeButton(p, fmt::format("OnclickBuyBuff({})", i), "UIMain/BoostSlot", {}, size,
                                               window, [w = &window, i] { w->OnclickBuyBuff(i); });
        Place(buy, kTop, at, size);
        Picture(buy->transform(), "Icon", icon, {0.f, 40.f}, {110.f, 110.f});
        platform::Text* name = ui::MakeText(buy->transform(), "Label", "UIText/Boost_" + std::to_string(i),
                                            {0.f, -48.f}, {196.f, 76.f}, 30.f);
        name->outline = 3.f;
        menu_ui::AddPriceTag(buy->transform(), WindowStage::kPrice, true);
        // The position in this list is the boost's id: SetItemBuff reads idBuffGamePlay with the
        // same index, so the order of the loop must be kept.
        window.buttonBuyBuff.push_back(&buy->gameObject());

        platform::Image* bought = Picture(p, fmt::format("Bought({})", i), "UIMain/BoostBought", {}, size);
        // The bought mark lies exactly over the buy button; SetItemBuff shows one of the two and
        // hides the other.
        Place(bought, kTop, at, size);
        Picture(bought->transform(), "Icon", icon, {0.f, 40.f}, {110.f, 110.f});
        Picture(bought->transform(), "Check", "UIMain/Check", {66.f, 66.f}, {76.f, 76.f});
        platform::Text* mark =
            ui::MakeText(bought->transform(), "Label", "UIText/Bought", {0.f, -48.f}, {196.f, 76.f}, 32.f);
        mark->outline = 3.f;
        window.buttonBoughtBuff.push_back(&bought->gameObject());
    }

    platform::Button* battle = ui::MakeButton(p, "OnclickBattle", "UI/ButtonStart", {}, {480.f, 140.f}, window,
                                              &WindowStage::OnclickBattle, "UIText/Battle", 66.f);
    Place(battle, kBottom, {0.f, 24.f}, {480.f, 140.f});
    battle->gameObject().AddComponent<platform::UiPulse>();
    // The target of the tutorial's last hand, reached either from Start or after the continue
    // step.
    window.btnBattle = &battle->gameObject();
}

void BuildWindowStage(GameObject& root) {
    Stretch(root);
    // Created before any child, because the buttons below are bound to it. Its main is still unset
    // at this point; whoever opens the window supplies it through InitParam.
    auto* window = root.AddComponent<WindowStage>();
    // Lives on the same object as the window, so it is there for as long as purchases can be made.
    window->currency = root.AddComponent<CurrencyManager>();
    // Made before the frame so that it lies behind it, as later siblings are drawn on top.
    menu_ui::Dim(root.transform());
    platform::Image* frame = menu_ui::WindowFrame(root.transform(), "Frame", {}, kFrameSize);
    Transform& f = frame->transform();

    // Header: back at the left, the player's coins and gems with their "+" at the right.
    platform::Button* back =
        ui::MakeButton(f, "OnclickBack", "UIMain/ButtonBack", {}, {120.f, 120.f}, *window, &WindowStage::OnclickBack);
    Place(back, {0.f, 1.f}, {40.f, -28.f}, {120.f, 120.f});
    // Builds one counter with its add button. The handler comes in as a member pointer, so coins
    // and gems share the layout and differ in icon, place and action.
    auto counter = [&](const char* name, const char* icon, float x, void (WindowStage::*onAdd)(), const char* addName) {
        menu_ui::Counter c = menu_ui::MakeCounter(f, name, icon, {}, {270.f, 76.f});
        Place(c.box, {1.f, 1.f}, {x, -48.f}, {270.f, 76.f});
        // Window and member pointer are captured by value, because this lambda's parameters are
        // gone when the button is pressed.
        platform::Button* plus = ui::MakeButton(c.box->transform(), addName, menu_ui::kAddButton, {}, {84.f, 84.f},
                                                *window, [w = window, onAdd] {
                                                    // Played here because OnclickAddCoin and
                                                    // OnclickAddGem make no sound themselves, unlike
                                                    // OnclickBack.
                                                    menu_ui::ButtonSound();
                                                    (w->*onAdd)();
                                                });
        // Hung from the middle of the box's right edge and pushed 34 units outwards, so it
        // overhangs the box.
        Place(plus, {1.f, 0.5f}, {34.f, 0.f}, {84.f, 84.f});
        return c.text;
    };
    // The two boxes are 350 apart and 270 wide; the 80 units between them leave room for the
    // overhanging add button of the left one.
    window->textCoin = counter("textCoin", menu_ui::kCoinIcon, -440.f, &WindowStage::OnclickAddCoin, "OnclickAddCoin");
    window->textGem = counter("textGem", menu_ui::kGemIcon, -90.f, &WindowStage::OnclickAddGem, "OnclickAddGem");

    // Both panels cover the same area and are built visible. WindowStage::Start then leaves one of
    // them active, so both must be assigned by the time it runs.
    BuildInfoStage(f, *window);
    BuildPickLeader(f, *window);
}

void BuildHeroAdd(GameObject& root) {
    // Centred, because InstanceHeroAdd then writes a position counted from the middle of the
    // strip, negative on its left half.
    root.AddComponent<platform::RectTransform>()->SetCentered({}, WindowStage::kPortraitSize);
    auto* image = root.AddComponent<platform::Image>();
    image->sprite = "UIMain/PortraitSlot";
    image->raycastTarget = false;
    auto* hero = root.AddComponent<HeroAdd>();
    GameObject* o = ui::MakeStretch(root.transform(), "skeletonHero", 6.f);
    auto* skeleton = o->AddComponent<platform::SkeletonGraphic>();
    skeleton->raycastTarget = false;
    // Assigned before the call below, which needs a skeleton to put the hero on.
    hero->skeletonHero = skeleton;
    hero->SetSkeletonHero(0);  // until the window says which hero
}

// ---- the stage board --------------------------------------------------------------------------------------

void BuildSystemFight(GameObject& root) {
    Stretch(root);
    // Comes first, as the close button and each stage button are given a reference to it.
    auto* board = root.AddComponent<SystemFightController>();
    menu_ui::Dim(root.transform());
    platform::Image* frame = menu_ui::WindowFrame(root.transform(), "board", {}, {1000.f, 1300.f});
    board->board = &frame->gameObject();
    board->pointParent = &root;
    Transform& f = frame->transform();
    Label(f, "Title", "UIText/Stages", kTop, {0.f, -40.f}, {800.f, 100.f}, 70.f);
    platform::Button* close = ui::MakeButton(f, "OnclickClose", "UIMain/ButtonBack", {}, {120.f, 120.f}, *board,
                                             &SystemFightController::OnclickClose);
    Place(close, {0.f, 1.f}, {40.f, -28.f}, {120.f, 120.f});
    for (int id = 0; id < GameManager::kStageCount; ++id) {
        // Stages fill rows of four from the left: id 5 is column 1, row 1, and lands at x -110, y
        // -450. The columns stand at -330, -110, 110 and 330.
        const int col = id % 4, row = id / 4;
        platform::Button* button =
            ui::MakeButton(f, fmt::format("OnclickMySelf({})", id), "UIMain/StageOpen", {}, {180.f, 180.f}, nullptr);
        Place(button, kTop, {-330.f + 220.f * col, -200.f - 250.f * row}, {180.f, 180.f});
        auto* stage = button->gameObject().AddComponent<StageController>();
        // The button is made without a listener because its StageController sits on the button's
        // own object and can be added only after that exists.
        button->AddListener(*stage, &StageController::OnclickMySelf);
        // Ids count from 0, while the number shown on the button is id + 1.
        stage->idStage = id;
        // A template name, registered at the end of this file with BuildStageEff.
        stage->Eff = "UIMain/StageEff";
        // The order is fixed: index 0 is the locked picture, index 1 the open one.
        stage->spriteStage = {"UIMain/StageLocked", "UIMain/StageOpen"};
        stage->ImgStage = button->GetComponent<platform::Image>();
        stage->systemFight = board;
        platform::Text* number = ui::MakeText(button->transform(), "textStage", fmt::format("{}", id + 1), {0.f, 6.f},
                                              {160.f, 100.f}, 72.f, false);
        stage->textStage = &number->gameObject();
        GameObject* stars = ui::MakeRect(button->transform(), "Stars", {0.f, -96.f}, {180.f, 50.f});
        // Centres the three stars at x -52, 0 and 52 under the number.
        for (int s = 0; s < 3; ++s)
            Picture(stars->transform(), fmt::format("Star{}", s), "UIMain/Star", {-52.f + 52.f * s, 0.f}, {48.f, 48.f});
        stage->Stars = stars;
    }
}

void BuildStageEff(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetCentered({}, {110.f, 90.f});
    auto* image = root.AddComponent<platform::Image>();
    image->sprite = "UIMain/StageHighlight";
    // The highlight takes no touches, so a stage button beneath it can still be pressed.
    image->raycastTarget = false;
    root.AddComponent<platform::UiPulse>()->amount = 0.12f;
}

// ---- small pieces -------------------------------------------------------------------------------------------

void BuildFly(GameObject& root, const char* sprite) {
    // Coin and gem share this builder and differ just in the sprite passed in. The movement is
    // left to the ResourcesFly component added last.
    root.AddComponent<platform::RectTransform>()->SetCentered({}, {90.f, 90.f});
    auto* image = root.AddComponent<platform::Image>();
    image->sprite = sprite;
    // An icon in flight must not catch a tap meant for a button under it.
    image->raycastTarget = false;
    root.AddComponent<ResourcesFly>();
}

// The tutorial hand: the place's picture (a hand pointing at the button, a hint beside it) over an
// invisible catcher that takes every other touch on the screen. The root is the size of the
// pointed-at button's touch area, centred on it: a tap there is a tap on the hand.
struct HandPlace {
    const char* hint;   // what the press does
    float rotation;     // of the hand, degrees anticlockwise (0: pointing up-left, 150: down)
    Vector2 handAt;     // the hand's centre from the button's
    Vector2 hintAt;     // the hint's centre from the button's, kept on screen
};
// Rows are read by the picture numbers of TutorialUIController: hero tab, awakening, close, fight
// tab, continue, battle. A new picture needs its row at the same index; with too few rows the code
// would still compile, and the missing ones would have a null hint.
constexpr HandPlace kHandPlaces[TutorialUIController::kPictures] = {
    {"UIText/TutorialMenu_Heroes", 150.f, {0.f, 100.f}, {300.f, 330.f}},
    {"UIText/TutorialMenu_Awaken", 0.f, {130.f, -70.f}, {-60.f, -330.f}},
    {"UIText/TutorialMenu_Close", 0.f, {70.f, -70.f}, {440.f, -10.f}},
    {"UIText/TutorialMenu_Battle", 150.f, {0.f, 100.f}, {200.f, 300.f}},
    {"UIText/TutorialMenu_Continue", 0.f, {210.f, -50.f}, {0.f, 250.f}},
    {"UIText/TutorialMenu_Start", 0.f, {210.f, -50.f}, {0.f, 250.f}},
};
constexpr Vector2 kHandTouch{240.f, 220.f};
// Being centred on the hand, it reaches 4000 units to each side, so the hand may stand in a corner
// and the far edge is still covered.
constexpr float kCatcher = 8000.f;  // wider than any canvas, wherever the hand stands

void BuildTutorialHand(GameObject& root) {
    // Centred, so that the position ShowTutorial writes counts from the middle of the layer.
    root.AddComponent<platform::RectTransform>()->SetCentered({}, kHandTouch);
    auto* tut = root.AddComponent<TutorialUIController>();

    // Made before the tap button, so it lies underneath: a touch within kHandTouch reaches
    // OnclickHand, one outside it falls to OnclickBeside. The other order would turn every tap
    // into a nudge.
    platform::Button* beside = ui::MakeButton(root.transform(), "OnclickBeside", "", {}, {kCatcher, kCatcher}, *tut,
                                              &TutorialUIController::OnclickBeside);
    // Fully transparent but still an image, which gives the button an area to be touched.
    beside->GetComponent<platform::Image>()->color = platform::Color{0.f, 0.f, 0.f, 0.f};
    // Update switches this child on and off. The component sits on the root, so it keeps running
    // while the catcher is inactive and can turn it on again.
    tut->catcher = &beside->gameObject();
    platform::Button* tap = ui::MakeButton(root.transform(), "OnclickHand", "", {}, kHandTouch, *tut,
                                           &TutorialUIController::OnclickHand);
    tap->GetComponent<platform::Image>()->color = platform::Color{0.f, 0.f, 0.f, 0.f};

    GameObject* pictures = ui::MakeRect(root.transform(), "allTut", {}, kHandTouch);
    // The nudge scales this holder, so the visible picture jumps while the touch area and the
    // catcher keep their size.
    tut->hand = pictures;
    for (int i = 0; i < TutorialUIController::kPictures; ++i) {
        const HandPlace& place = kHandPlaces[i];
        GameObject* picture = ui::MakeRect(pictures->transform(), fmt::format("Tut({})", i), {}, kHandTouch);
        platform::Image* bubble = Picture(picture->transform(), "Hint", "UIMain/ToastBoard", place.hintAt, {620.f, 170.f});
        bubble->type = platform::ImageType::Sliced;
        bubble->sliceBorder = 60.f;
        platform::Text* hint = ui::MakeText(bubble->transform(), "Text", place.hint, {}, {560.f, 140.f}, 44.f);
        hint->outline = 3.f;
        platform::Image* hand = Picture(picture->transform(), "Hand", "UIMain/Hand", place.handAt, {150.f, 150.f});
        // One hand picture serves all places: 150 degrees turns it down towards the menu tabs, 0
        // leaves it pointing up and to the left.
        hand->transform().SetLocalRotation(place.rotation);
        hand->gameObject().AddComponent<platform::UiPulse>()->amount = 0.12f;
        // Pushed in loop order, so the index here equals the picture number that ShowImgFollowID
        // compares with.
        tut->allTut.push_back(picture);
        // Each picture starts hidden; a set-up call shows the one for its place through
        // ShowImgFollowID.
        picture->SetActive(false);
    }
}

// The lambda runs when the program's static objects are initialised, so the templates are known
// without any explicit call. The constant exists just to trigger it.
const bool registered = [] {
    using platform::Resources;
    // These strings are the lookup keys for Resources::Instantiate, and a renamed one has to be
    // changed at its callers too, such as the hand's name in WindowStage::ShowTutorial.
    Resources::Register("UIMain/windowStage", BuildWindowStage);
    Resources::Register("UIMain/heroAdd", BuildHeroAdd);
    Resources::Register("UIMain/systemFight", BuildSystemFight);
    Resources::Register("UIMain/StageEff", BuildStageEff);
    // The wrapping lambdas fix the icon, because a registered builder is given the root alone.
    Resources::Register("UIMain/CoinFly", [](GameObject& root) { BuildFly(root, menu_ui::kCoinIcon); });
    Resources::Register("UIMain/GemFly", [](GameObject& root) { BuildFly(root, menu_ui::kGemIcon); });
    Resources::Register("UIMain/TutorialUI", BuildTutorialHand);
    return true;
}();

}  // namespace
