// The stage's result and pause screens: "UIGamePlay/systemWin", "UIGamePlay/systemLose" and
// "UIGamePlay/systemPause". Each fills the HUD's screen layer (the whole window), dims the stage
// behind it and takes every touch meant for it.
//
// Layout in canvas units from the centre of the 1080 × 1920 reference, kept within ±700 in height
// so that the smallest canvas (1440 high) shows every part. Buttons are at least 130 high.
#include "core/GameManager.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "menus/CurrencyManager.h"
#include "menus/MenuWidgets.h"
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

#include <algorithm>
#include <string>

namespace {

namespace ui = platform::ui;
using menu_ui::Dim;
using menu_ui::Picture;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

// Drawn sliced with a border of 40 wherever it is used, so the same art serves strips 800, 580 and
// 220 wide without stretching its corners.
constexpr const char* kRowArt = "UIMain/InfoBox";
constexpr Vector2 kBigButton{560.f, 170.f};
constexpr Vector2 kSmallButton{330.f, 130.f};

// Each builder calls this first, so that the parts added afterwards are placed from the centre of
// a rect that fills the layer.
void Stretch(GameObject& root) { root.AddComponent<platform::RectTransform>()->SetStretch(); }

// The board takes no touches itself: one that misses its buttons falls through to the dimmed
// background.
platform::Image* Frame(Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    platform::Image* frame = menu_ui::WindowFrame(parent, name, position, size);
    frame->raycastTarget = false;
    return frame;
}

// With isTerm true the string is a text term to look up; pass false for literal text such as the
// "0" of a number.
platform::Text* Label(Transform& parent, const std::string& name, const std::string& termOrText, Vector2 position,
                      Vector2 size, float fontSize, bool isTerm = true) {
    platform::Text* text = ui::MakeText(parent, name, termOrText, position, size, fontSize, isTerm);
    // The outline grows with the font, at 7% of its size: 5.74 for a title of 82, 3.36 for a label
    // of 48.
    text->outline = fontSize * 0.07f;
    return text;
}

// A title on a ribbon.
void Ribbon(Transform& parent, const std::string& art, const std::string& term, Vector2 position) {
    platform::Image* ribbon = Picture(parent, "Ribbon", art, position, {900.f, 160.f});
    Label(ribbon->transform(), "Title", term, {0.f, 8.f}, {700.f, 120.f}, 82.f);
}

// A result row on a rounded strip: its icon, its label and its number (returned).
platform::Text* ResultRow(Transform& parent, const std::string& name, const std::string& icon,
                          const std::string& labelTerm, Vector2 position, float width) {
    // The strip is named name + "Row" and the number inside it has the bare name, so a search by
    // name must tell the two apart.
    constexpr float kHeight = 120.f;
    platform::Image* row = Picture(parent, name + "Row", kRowArt, position, {width, kHeight});
    row->type = platform::ImageType::Sliced;
    row->sliceBorder = 40.f;
    // Children are placed from the strip's centre, so its left edge is at minus half the width.
    // For a width of 800 that is -400, and the icon's centre is at -320.
    const float left = -width * 0.5f;
    Picture(row->transform(), "Icon", icon, {left + 80.f, 0.f}, {92.f, 92.f});
    // The label takes what the number (right-aligned, at most about 200 wide) leaves free.
    const float labelWidth = std::max(340.f, width - 400.f);
    // At width 800 the label is 400 wide and centred at -50, so it runs from -250 to 150, and a
    // number 200 wide starts at 170. At width 580 the floor of 340 applies, since 580 - 400 leaves
    // only 180.
    platform::Text* label = Label(row->transform(), "Label", labelTerm, {left + 150.f + labelWidth * 0.5f, 0.f},
                                  {labelWidth, 90.f}, 48.f);
    label->alignment = platform::TextAlign::MiddleLeft;
    // The box ends 30 inside the strip's right edge: at width 800 its centre is 200 and it runs
    // from 30 to 370. It reaches under the label's box, which works because the digits are
    // right-aligned and grow to the left on one line.
    platform::Text* number = Label(row->transform(), name, "0", {-left - 30.f - 170.f, 0.f}, {340.f, 100.f}, 64.f, false);
    number->alignment = platform::TextAlign::MiddleRight;
    number->wrap = false;
    return number;
}

// ---- the win screen ---------------------------------------------------------------------------------

constexpr float kStarsY = 560.f;
// The three star arrays are read with the same index, left to right, and the loop takes its length
// from this one, so a star added here needs a size and a tilt too. The middle star is 50 higher
// and 50 larger than its neighbours.
constexpr Vector2 kStarSpots[] = {{-250.f, kStarsY - 50.f}, {0.f, kStarsY}, {250.f, kStarsY - 50.f}};
constexpr float kStarSizes[] = {200.f, 250.f, 200.f};
constexpr float kStarTilts[] = {14.f, 0.f, -14.f};

void BuildSystemWin(GameObject& root) {
    Stretch(root);
    // Added before the parts, because the builder fills its references as it goes and the buttons
    // need it as the target of their presses.
    auto* win = root.AddComponent<SystemWin>();
    Transform& r = root.transform();
    Dim(r, 0.72f);

    // Made before the stars so that it lies behind them, centred 20 below the middle one.
    platform::Image* light = Picture(r, "Light", "UIGamePlay/WinLight", {0.f, kStarsY - 20.f}, {1100.f, 1100.f});
    win->Light = &light->gameObject();
    for (size_t i = 0; i < std::size(kStarSpots); ++i) {
        const Vector2 size{kStarSizes[i], kStarSizes[i]};
        platform::Image* slot = Picture(r, fmt::format("StarSlot{}", i), "UIGamePlay/StarSlot", kStarSpots[i], size);
        slot->transform().SetLocalRotation(kStarTilts[i]);
        // The star has the same spot, size and tilt as its slot, so at full scale it covers the
        // slot exactly.
        platform::Image* star = Picture(r, fmt::format("Star{}", i), "UIGamePlay/StarWin", kStarSpots[i], size);
        star->transform().SetLocalRotation(kStarTilts[i]);
        star->transform().SetLocalScale({0.f, 0.f, 1.f});  // each pops in (SystemWin::RunStarWin)
        win->StarsAll.push_back(&star->gameObject());
    }
    // The ribbon spans 250 to 410 in height: it starts where the outer stars end (510 - 100) and
    // overlaps the board's top edge at 270 by 20.
    Ribbon(r, "UIMain/Ribbon", "UIText/Victory", {0.f, 330.f});

    // What the stage brought: the run's kills, its coins, the experience of each run hero.
    platform::Image* frame = Frame(r, "Board", {0.f, 20.f}, {940.f, 500.f});
    Transform& f = frame->transform();
    // The strips are 120 high and 125 apart, which leaves 5 between them; a fourth row would not
    // fit the board's 500.
    win->textCountEnemies = ResultRow(f, "textCountEnemies", "UIGamePlay/IconKill", "UIText/Kills", {0.f, 125.f}, 800.f);
    win->textBonusCoin = ResultRow(f, "textBonusCoin", menu_ui::kCoinIcon, "UIText/Coins", {0.f, 0.f}, 800.f);
    win->textBonusExp = ResultRow(f, "textBonusExp", "UIGamePlay/IconExp", "UIText/Exp", {0.f, -125.f}, 800.f);

    // The hero this win unlocked, standing in its showcase; hidden unless there is one.
    platform::Image* showcase = Picture(r, "newHero", "UIGamePlay/NewHeroCard", {0.f, -395.f}, {640.f, 300.f});
    win->newHero = &showcase->gameObject();
    Transform& s = showcase->transform();
    platform::Text* title = Label(s, "Title", "UIText/NewHero", {125.f, 55.f}, {350.f, 80.f}, 40.f);
    title->color = platform::Color::Hex(0xffe066);
    title->wrap = false;
    win->textNewHero = Label(s, "textNewHero", "", {130.f, -40.f}, {330.f, 90.f}, 62.f, false);
    GameObject* hero = ui::MakeRect(s, "skeletonNewHero", {-130.f, 12.f}, {250.f, 240.f});
    auto* skeleton = hero->AddComponent<platform::SkeletonGraphic>();
    skeleton->raycastTarget = false;
    win->skeletonNewHero = skeleton;
    // The skeleton and its card are switched off separately, so showing the hero takes switching
    // on both. No skeleton data is set here.
    hero->SetActive(false);
    showcase->gameObject().SetActive(false);

    // The two buttons differ in width, so they are not placed evenly about the centre: this one
    // runs from -520 to -80, the next from -10 to 510.
    platform::Button* back = ui::MakeButton(r, "OnclickBack", menu_ui::kButton, {-300.f, -640.f}, {440.f, 160.f}, *win,
                                            &SystemWin::OnclickBack, "UIText/Back", 60.f);
    win->btnBack = &back->gameObject();
    platform::Button* next = ui::MakeButton(r, "OnclickNext", "UI/ButtonStart", {250.f, -640.f}, {520.f, 170.f}, *win,
                                            &SystemWin::OnclickNext, "UIText/Next", 68.f);
    next->gameObject().AddComponent<platform::UiPulse>();
    win->btnNext = &next->gameObject();
}

// ---- the lose screen --------------------------------------------------------------------------------

void BuildSystemLose(GameObject& root) {
    Stretch(root);
    auto* lose = root.AddComponent<SystemLose>();
    // It sits on the screen's own root, so it lives exactly as long as the screen.
    lose->currency = root.AddComponent<CurrencyManager>();
    Transform& r = root.transform();
    Dim(r, 0.78f);

    Ribbon(r, "UIGamePlay/RibbonLose", "UIText/Defeat", {0.f, 600.f});

    // The run that ended: its coins (banked now) and kills, each beside the best run.
    platform::Image* frame = Frame(r, "Board", {0.f, 300.f}, {940.f, 400.f});
    Transform& f = frame->transform();
    // Builds one line of the board: the run's number on a strip and the best run's in a box beside
    // it. The strip runs from -400 to 180 and the box from 190 to 410, a gap of 10. The last two
    // parameters are references to the fields of SystemLose, which the call fills in.
    auto rowWithBest = [&](const char* name, const char* bestName, const std::string& icon, const char* term, float y,
                           platform::Ref<platform::Text>& number, platform::Ref<platform::Text>& best) {
        number = ResultRow(f, name, icon, term, {-110.f, y}, 580.f);
        // The name is turned into a std::string first, because two C strings cannot be joined with
        // +.
        platform::Image* box = Picture(f, std::string(bestName) + "Box", kRowArt, {300.f, y}, {220.f, 120.f});
        box->type = platform::ImageType::Sliced;
        box->sliceBorder = 40.f;
        platform::Text* label = Label(box->transform(), "Label", "UIText/Best", {0.f, 28.f}, {200.f, 50.f}, 34.f);
        label->color = platform::Color::Hex(0xffe066);
        platform::Text* value = Label(box->transform(), bestName, "0", {0.f, -22.f}, {200.f, 60.f}, 48.f, false);
        value->wrap = false;
        best = value;
    };
    // At 70 and -70 the 120 high lines leave 20 between them.
    rowWithBest("textCoin", "textTopCoin", menu_ui::kCoinIcon, "UIText/Coins", 70.f, lose->textCoin, lose->textTopCoin);
    rowWithBest("textEnemiesDeath", "textTopEnemiesDeath", "UIGamePlay/IconKill", "UIText/Kills", -70.f,
                lose->textEnemiesDeath, lose->textTopEnemiesDeath);

    // The offer: replay the stage for its price in gems, with the player's gems beside it; the way
    // out below it, as big.
    menu_ui::Counter gems = menu_ui::MakeCounter(r, "Gems", menu_ui::kGemIcon, {0.f, -10.f}, {260.f, 80.f});
    lose->textGem = gems.text;
    // Made without a term, because its face holds two parts, added below as its children so that
    // they follow the pulse: the word from -270 to 90 and the price tag from 95 to 285.
    platform::Button* replay = ui::MakeButton(r, "OnclickReplay", "UI/ButtonStart", {0.f, -190.f}, {620.f, 190.f},
                                              *lose, &SystemLose::OnclickReplay);
    replay->gameObject().AddComponent<platform::UiPulse>();
    Transform& b = replay->transform();
    platform::Text* word = Label(b, "Label", "UIText/Replay", {-90.f, 6.f}, {360.f, 120.f}, 70.f);
    word->wrap = false;
    platform::Image* price = Picture(b, "Price", "UIMain/PriceTag", {190.f, 6.f}, {190.f, 90.f});
    Picture(price->transform(), "Gem", menu_ui::kGemIcon, {-50.f, 0.f}, {70.f, 70.f});
    lose->textGemReplay = Label(price->transform(), "textGemReplay", "1", {35.f, 0.f}, {100.f, 80.f}, 60.f, false);

    // From here down the rows are 40 apart: replay ends at -285, back spans -325 to -495, and the
    // small buttons begin at -535.
    ui::MakeButton(r, "OnclickBack", menu_ui::kButton, {0.f, -410.f}, {620.f, 170.f}, *lose, &SystemLose::OnclickBack,
                   "UIText/Back", 66.f);
    // Two buttons 330 wide at -175 and 175 leave 20 between them.
    ui::MakeButton(r, "OnclickSupport", menu_ui::kButton, {-175.f, -600.f}, kSmallButton, *lose,
                   &SystemLose::OnclickSupport, "UIText/Shop", 48.f);
    ui::MakeButton(r, "OnclickHero", menu_ui::kButton, {175.f, -600.f}, kSmallButton, *lose, &SystemLose::OnclickHero,
                   "UIText/Heroes", 48.f);
}

// ---- the pause screen -------------------------------------------------------------------------------

void BuildSystemPause(GameObject& root) {
    Stretch(root);
    auto* pause = root.AddComponent<SystemPause>();
    Transform& r = root.transform();
    Dim(r, 0.62f);
    platform::Image* frame = Frame(r, "Board", {0.f, 0.f}, {800.f, 720.f});
    // Unlike on the other two screens, the buttons here are children of the board, so they move
    // along with it.
    Transform& f = frame->transform();
    // 360 is half the board's height of 720, so the ribbon sits across its top edge; change the
    // two together.
    Ribbon(f, "UIMain/Ribbon", "UIText/Pause", {0.f, 360.f});  // titled like the win, lose and tutorial panels
    platform::Button* resume = ui::MakeButton(f, "OnclickContinue", "UI/ButtonStart", {0.f, 20.f}, kBigButton, *pause,
                                              &SystemPause::OnclickContinue, "UIText/Resume", 70.f);
    resume->gameObject().AddComponent<platform::UiPulse>();
    ui::MakeButton(f, "OnclickBack", menu_ui::kButton, {0.f, -200.f}, {480.f, 150.f}, *pause, &SystemPause::OnclickBack,
                   "UIText/Back", 60.f);
}

// The constant exists for its initialiser, which registers the builders at program start under the
// names the screen classes give. Nothing outside refers to this file's code, so it has to be
// linked in directly: from a static library a linker may leave it out, and the three templates
// would be unknown.
const bool registered = [] {
    platform::Resources::Register(SystemWin::kTemplate, BuildSystemWin);
    platform::Resources::Register(SystemLose::kTemplate, BuildSystemLose);
    platform::Resources::Register(SystemPause::kTemplate, BuildSystemPause);
    return true;
}();

}  // namespace
