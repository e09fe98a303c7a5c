/*
 * Builds the menu's widget tree in code and hooks it to MainController, under a name registered
 * with the scene manager during static initialisation. Build makes the controller first, because
 * the two bar builders write widget pointers into its fields and bind their buttons to its
 * methods. The builders append to the controller's lists in a fixed order, so an index means the
 * same tab or the same currency in each list. Prepare hands out steps that draw pictures ahead of
 * time, and it repeats the sizes used by the builders and the panels, so both sides must change
 * together.
 */
#include "menus/MainScene.h"

#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "core/TestGame.h"
#include "menus/AllMissionManager.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/WindowStage.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrift.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"
#include "platform/util/Log.h"
#include "services/AudioController.h"
#include "services/ScreenCanvas.h"

#include <array>
#include <string>

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using menu_ui::Place;
using platform::GameObject;
using platform::Vector2;

// Used by both Build and Prepare, like the sizes below, so that a picture is prepared at the size
// it is later shown in.
constexpr const char* kBackground = "UI/TitleBackground";
constexpr Vector2 kCounterSize{340.f, 84.f};  // room for six digits beside the icon and the "+"
constexpr Vector2 kAddSize{96.f, 96.f};
constexpr Vector2 kRoundButton{130.f, 130.f};
// Taller than the bar: with its foot on the bar's bottom edge, the selected tab's picture rises
// 236 - 202 = 34 units above the bar.
constexpr Vector2 kTabOnSize{280.f, 236.f};
constexpr Vector2 kTabIconOff{120.f, 120.f};
constexpr Vector2 kTabIconOn{150.f, 150.f};
constexpr float kTopBarCorner = 60.f;

struct Tab {
    const char* handler;
    const char* icon;
    const char* label;
    void (MainController::*onClick)();
    bool clicks;  // the operation plays the button sound itself
};
// The row number is the tab's index: BuildTabBar compares it with kTabHero and kTabQuest and fills
// the controller's lists in this order, so a row moved here must move in MainController's
// constants too. A surplus row does not compile, but a missing one would leave null pointers in
// the last entry.
constexpr std::array<Tab, MainController::kTabCount> kTabs{{
    {"OnclickHero", "UIMain/TabHero", "UIText/Heroes", &MainController::OnclickHero, false},
    {"OnclickFight", "UIMain/TabFight", "UIText/Battle", &MainController::OnclickFight, false},
    {"OnclickQuest", "UIMain/TabQuest", "UIText/Missions", &MainController::OnclickQuest, true},
    {"OnclickShop", "UIMain/TabShop", "UIText/Shop", &MainController::OnclickShop, false},
    {"OnclickSetting", "UIMain/TabSetting", "UIText/Settings", &MainController::OnclickSetting, true},
}};

// Adds the bar picture first, then the counters and round buttons as its siblings under root, not
// its children, so each is placed from the edges of root. Offsets go down from the top edge and
// are therefore negative in y.
void BuildTopBar(platform::Transform& root, MainController& menu) {
    platform::Image* bar = Picture(root, "TopBar", "UIGamePlay/HudBar", {}, {});
    bar->type = platform::ImageType::Sliced;
    bar->sliceBorder = kTopBarCorner;
    auto* rect = bar->gameObject().GetComponent<platform::RectTransform>();
    rect->anchorMin = {0.f, 1.f};
    rect->anchorMax = {1.f, 1.f};
    rect->pivot = {0.5f, 1.f};
    rect->anchoredPosition = {};
    rect->sizeDelta = {0.f, MainScene::kTopBarHeight};

    struct Purse {
        const char* name;
        const char* icon;
        float x;
        const char* addName;
        void (MainController::*onAdd)();
    };
    // Coin comes first, so index 0 is the coin and 1 the gem in btnAdd and posCoinGemFly. The icon
    // must be the menu_ui constant itself, because the loop picks textCoin or textGem by comparing
    // pointers, not characters. The x values leave a gap: the coin box ends at 70 + 340 = 410, its
    // "+" reaches 450, and the gem box starts at 470.
    const Purse purses[] = {
        {"textCoin", menu_ui::kCoinIcon, 70.f, "OnclickAddCoin", &MainController::OnclickAddCoin},
        {"textGem", menu_ui::kGemIcon, 470.f, "OnclickAddGem", &MainController::OnclickAddGem},
    };
    for (const Purse& p : purses) {
        menu_ui::Counter c = menu_ui::MakeCounter(root, p.name, p.icon, {}, kCounterSize);
        Place(c.box, {0.f, 1.f}, {p.x, -42.f}, kCounterSize);
        // onAdd is copied into the listener, since the purses array is gone by the time the button
        // is pressed.
        platform::Button* plus = ui::MakeButton(c.box->transform(), p.addName, menu_ui::kAddButton, {}, kAddSize, menu,
                                                [m = &menu, onAdd = p.onAdd] {
                                                    menu_ui::ButtonSound();
                                                    (m->*onAdd)();
                                                });
        Place(plus, {1.f, 0.5f}, {40.f, 0.f}, kAddSize);
        menu.btnAdd.push_back(&plus->gameObject());
        menu.posCoinGemFly.push_back(c.icon->gameObject().GetComponent<platform::RectTransform>());
        (p.icon == menu_ui::kCoinIcon ? menu.textCoin : menu.textGem) = c.text;
    }

    // Under the bar: the daily rewards at the left, rating and the maker's page at the right.
    const float rowY = -MainScene::kTopBarHeight - 10.f;
    // rowY is -180, so the 130-unit buttons end 310 below the top, inside the 320 that Build keeps
    // free of panels.
    platform::Button* daily =
        ui::MakeButton(root, "OnclickDailyReward", "UIMain/ButtonDaily", {}, kRoundButton, menu, [m = &menu] {
            menu_ui::ButtonSound();
            m->OnclickDailyReward();
        });
    Place(daily, {0.f, 1.f}, {30.f, rowY}, kRoundButton);
    daily->gameObject().AddComponent<platform::UiPulse>()->amount = 0.06f;
    platform::Image* badge = Picture(daily->transform(), "badgeDailyReward", "UIMain/RedPoint", {}, {56.f, 56.f});
    Place(badge, {1.f, 1.f}, {6.f, 6.f}, {56.f, 56.f});
    badge->gameObject().SetActive(false);
    menu.badgeDailyReward = &badge->gameObject();
    platform::Button* rate =
        ui::MakeButton(root, "OnClickRate", "UIMain/ButtonRate", {}, kRoundButton, menu, &MainController::OnClickRate);
    Place(rate, {1.f, 1.f}, {-30.f, rowY}, kRoundButton);
    platform::Button* social = ui::MakeButton(root, "OnclickGiftCode", "UIMain/ButtonSocial", {}, kRoundButton, menu,
                                              &MainController::OnclickGiftCode);
    Place(social, {1.f, 1.f}, {-180.f, rowY}, kRoundButton);
}

// Lays the strip along the bottom, then makes one slot for each row of kTabs. A slot holds an
// invisible touch area with the OFF and ON pictures above it; both are left active here, and the
// controller gets them in btnOFF and btnOn to switch between.
void BuildTabBar(platform::Transform& root, MainController& menu) {
    platform::Image* strip = Picture(root, "TabBar", "UIMain/TabBar", {}, {});
    strip->type = platform::ImageType::Sliced;
    strip->sliceBorder = 40.f;
    auto* stripRect = strip->gameObject().GetComponent<platform::RectTransform>();
    stripRect->anchorMin = {0.f, 0.f};
    stripRect->anchorMax = {1.f, 0.f};
    stripRect->pivot = {0.5f, 0.f};
    stripRect->anchoredPosition = {};
    stripRect->sizeDelta = {0.f, MainScene::kTabBarHeight};

    // The tabs' row is the reference width, centred; ShowHideBtnAll sets each tab's width and place.
    GameObject* row = ui::MakeRect(root, "Tabs", {}, {platform::Canvas::kReference.x - 16.f, MainScene::kTabBarHeight});
    Place(row, {0.5f, 0.f}, {}, {platform::Canvas::kReference.x - 16.f, MainScene::kTabBarHeight});
    for (int i = 0; i < MainController::kTabCount; ++i) {
        const Tab& tab = kTabs[static_cast<size_t>(i)];
        GameObject* slot = ui::MakeRect(row->transform(), tab.handler, {}, {});
        auto* slotRect = slot->GetComponent<platform::RectTransform>();
        // Full height of the row, anchored and pivoted at its left edge, so a tab's x is its left
        // side and the tabs can be laid out by adding up widths.
        slotRect->anchorMin = {0.f, 0.f};
        slotRect->anchorMax = {0.f, 1.f};
        slotRect->pivot = {0.f, 0.5f};
        slotRect->sizeDelta = {MainController::kTabNoneSelected, 0.f};
        auto* hit = slot->AddComponent<platform::Image>();
        hit->color = platform::Color{1.f, 1.f, 1.f, 0.f};  // the touch area of the whole tab
        auto* button = slot->AddComponent<platform::Button>();
        // Every press clicks; the operations that do not click themselves (they also run from code,
        // as the first panel at start) get the sound here.
        button->AddListener(menu, [m = &menu, onClick = tab.onClick, clicks = tab.clicks] {
            if (!clicks) menu_ui::ButtonSound();
            (m->*onClick)();
        });

        platform::Image* off = ui::MakeImage(slot->transform(), "OFF", "UIMain/TabOff", {},
                                             {MainController::kTabNoneSelected, MainController::kTabHeight});
        // Both pictures let touches through to the transparent image of the slot, so a press
        // counts over the whole tab whichever picture is shown.
        off->raycastTarget = false;
        Place(off, {0.5f, 0.f}, {}, {MainController::kTabNoneSelected, MainController::kTabHeight});
        platform::Image* offIcon = Picture(off->transform(), "Icon", tab.icon, {0.f, 8.f}, kTabIconOff);
        offIcon->color = platform::Color{0.82f, 0.86f, 0.95f, 1.f};
        button->targetGraphic = off;

        platform::Image* on = ui::MakeImage(slot->transform(), "ON", "UIMain/TabOn", {}, kTabOnSize);
        on->raycastTarget = false;
        Place(on, {0.5f, 0.f}, {}, kTabOnSize);
        Picture(on->transform(), "Icon", tab.icon, {0.f, 38.f}, kTabIconOn);
        platform::Text* label = ui::MakeText(on->transform(), "Label", tab.label, {0.f, -82.f}, {268.f, 56.f}, 40.f);
        label->outline = 4.f;

        // Each list gets one entry per pass, so entry i belongs to tab i in all four; skipping a
        // push for some tab would shift the later ones.
        menu.rect.push_back(slotRect);
        menu.imageOFF.push_back(off->gameObject().GetComponent<platform::RectTransform>());
        menu.btnOFF.push_back(&off->gameObject());
        menu.btnOn.push_back(&on->gameObject());
        if (i == MainController::kTabHero) menu.btnHero = slot;
        if (i == MainController::kTabQuest) {
            // A child of the slot rather than of OFF or ON, so switching those pictures does not
            // hide the point.
            platform::Image* red = Picture(slot->transform(), "pointRed", "UIMain/RedPoint", {}, {60.f, 60.f});
            Place(red, {1.f, 1.f}, {-20.f, -14.f}, {60.f, 60.f});
            red->gameObject().AddComponent<platform::UiPulse>()->amount = 0.15f;
            menu.pointRed = &red->gameObject();
        }
    }
}

// The value is never read; the initialiser is what matters. Build and the preparation go under the
// same name, so that the steps belong to this scene.
const bool registered = [] {
    platform::SceneManager::Register(MainScene::kName, MainScene::Build);
    platform::SceneManager::RegisterPreparation(MainScene::kName, MainScene::Prepare);
    return true;
}();

}  // namespace

// The steps depend on their order: the data is loaded before any widget exists, the controller is
// made before the bars that fill it, and pointMid is created before them so that the bars lie over
// an open panel. Failed loading is only logged, and the menu is still built.
void MainScene::Build() {
    // A start straight into the menu (--scene Main, tests) gets the tables, the stored progress and
    // the records as the start-up scene would have made them; after the start-up this does nothing.
    if (!LoadDataStartGame::PrepareWithoutStartupScene())
        platform::Log::Error("the menu opens without hero data (see the table error above)");
    // Called for its side effect. ButtonSound stays silent while no audio controller exists, so
    // this also gives the buttons their click.
    AudioController::Instance();  // the menu's music
    AllMissionManager::Instance();  // the mission counter, when the start-up scene did not make it
    // The developer switch: it does something only when the game was started with --test-game.
    GameObject::Create("TestGame")->AddComponent<TestGame>()->isTest = true;

    ScreenCanvas screen = ScreenCanvas::Make("Canvas", kBackground);
    // Every widget below goes under screen.safe except pointHigh, which hangs from the canvas
    // itself and so can cover the whole window.
    platform::Transform& root = *screen.safe;
    GameObject* menuObject = GameObject::Create("MainController", &root);
    menuObject->AddComponent<platform::RectTransform>()->SetStretch();
    auto* menu = menuObject->AddComponent<MainController>();
    menu->coinGemFly = {"UIMain/CoinFly", "UIMain/GemFly"};
    // The maker's page: in the social network's app, else on the web.
    menu->socialAppLink = "fb://facewebmodal/f?href=https://herochain.example/social";
    menu->socialWebLink = "https://herochain.example/social";

    // A little life behind the panels: a cloud drifting over the sky, the logo when no panel is open.
    auto* cloud = Picture(root, "Cloud", "UI/Cloud", {}, {320.f, 220.f});
    Place(cloud, {0.5f, 1.f}, {-120.f, -420.f}, {320.f, 220.f});
    cloud->gameObject().AddComponent<platform::UiDrift>()->speed = 14.f;
    Picture(root, "Logo", "UI/Logo", {0.f, 120.f}, {900.f, 360.f});

    GameObject* mid = ui::MakeStretch(root, "pointMid");
    // Margins in the order left, bottom, right, top: 202 + 16 = 218 below for the tab bar, and 170
    // + 150 = 320 above for the top bar and the round buttons.
    mid->GetComponent<platform::RectTransform>()->SetStretch(0.f, kTabBarHeight + 16.f, 0.f,
                                                             kTopBarHeight + kButtonRow);
    menu->pointMid = mid;
    BuildTopBar(root, *menu);
    BuildTabBar(root, *menu);
    // Windows, the tutorial hand, flying icons and toasts cover the whole window.
    menu->pointHigh = ui::MakeStretch(screen.canvas->transform(), "pointHigh");
}

// Each entry is one step for the caller to run, so the work is split into parts. PrepareImage
// itself only returns a function; the second pair of parentheses runs it at once, and without it
// the picture would not be prepared.
std::vector<std::function<void()>> MainScene::Prepare() {
    // Captured by value below, because the steps run after Prepare has returned.
    const Vector2 tabOff{MainController::kTabNoneSelected, MainController::kTabHeight};
    return {
        ScreenCanvas::PrepareBackground(kBackground),
        [] {
            // The canvas width is read when the step runs, not when the list is made, since the
            // bar spans the whole width.
            ScreenCanvas::PrepareImage("UIGamePlay/HudBar", {platform::Canvas::Rect().w, kTopBarHeight},
                                       kTopBarCorner)();
            ScreenCanvas::PrepareImage("UI/Cloud", {320.f, 220.f})();
            ScreenCanvas::PrepareImage("UI/Logo", {900.f, 360.f})();
        },
        [] {
            ScreenCanvas::PrepareImage("UIMain/CounterBar", kCounterSize)();
            // MakeCounter makes its icon 1.1 times the box height, here 84 * 1.1 = 92.4; change
            // both factors together.
            ScreenCanvas::PrepareImage(menu_ui::kCoinIcon, {kCounterSize.y * 1.1f, kCounterSize.y * 1.1f})();
            ScreenCanvas::PrepareImage(menu_ui::kGemIcon, {kCounterSize.y * 1.1f, kCounterSize.y * 1.1f})();
            ScreenCanvas::PrepareImage(menu_ui::kAddButton, kAddSize)();
            for (const char* b : {"UIMain/ButtonDaily", "UIMain/ButtonRate", "UIMain/ButtonSocial"})
                ScreenCanvas::PrepareImage(b, kRoundButton)();
        },
        [tabOff] {
            ScreenCanvas::PrepareImage("UIMain/TabBar", {platform::Canvas::Rect().w, kTabBarHeight}, 40.f)();
            ScreenCanvas::PrepareImage("UIMain/TabOff", tabOff)();
            ScreenCanvas::PrepareImage("UIMain/TabOff", {MainController::kTabOther, MainController::kTabHeight})();
            ScreenCanvas::PrepareImage("UIMain/TabOn", kTabOnSize)();
            for (const Tab& tab : kTabs) {
                ScreenCanvas::PrepareImage(tab.icon, kTabIconOff)();
                ScreenCanvas::PrepareImage(tab.icon, kTabIconOn)();
            }
            ScreenCanvas::PrepareImage("UIMain/RedPoint", {60.f, 60.f})();
        },
        // The pre-battle window and the panels, which open on a press.
        [] {
            ScreenCanvas::PrepareImage("UIMain/WindowFrame", {1000.f, 1400.f}, 90.f)();
            // The stage is read when the step runs, so the map prepared is that of the stage
            // current at that moment.
            ScreenCanvas::PrepareImage(
                WindowStage::kMapArt + std::string(GameManager::MapNameOfStage(GameManager::stage)), {900.f, 340.f})();
            ScreenCanvas::PrepareImage("UIMain/MapFrame", {900.f, 340.f})();
            ScreenCanvas::PrepareImage("UIMain/Ribbon", {620.f, 110.f})();
            ScreenCanvas::PrepareImage("UIMain/InfoBox", {900.f, 170.f}, 40.f)();
            ScreenCanvas::PrepareImage("UIMain/InfoBox", {900.f, 130.f}, 40.f)();
        },
        [] {
            for (const char* tile : {"UIMain/BoostSlot", "UIMain/BoostBought"})
                ScreenCanvas::PrepareImage(tile, {210.f, 210.f})();
            for (int i = 0; i < GameManager::kBoosts; ++i)
                ScreenCanvas::PrepareImage("UIMain/Boost_" + std::to_string(i), {110.f, 110.f})();
            ScreenCanvas::PrepareImage(menu_ui::kPriceTag, {150.f, 64.f})();
            ScreenCanvas::PrepareImage(menu_ui::kGemIcon, {52.f, 52.f})();
            ScreenCanvas::PrepareImage("UI/ButtonStart", {480.f, 140.f})();
            ScreenCanvas::PrepareImage("UI/ButtonStart", {480.f, 150.f})();
            ScreenCanvas::PrepareImage(menu_ui::kButton, {420.f, 104.f})();
            ScreenCanvas::PrepareImage(menu_ui::kButton, {240.f, 100.f})();
            ScreenCanvas::PrepareImage(menu_ui::kButton, {400.f, 140.f})();
            ScreenCanvas::PrepareImage("UIMain/ButtonBack", {120.f, 120.f})();
        },
        // The tutorial hand, the shop's first page and the settings' switches.
        [] {
            ScreenCanvas::PrepareImage("UIMain/Hand", {150.f, 150.f})();
            ScreenCanvas::PrepareImage("UIMain/ToastBoard", {620.f, 170.f}, 60.f)();
            ScreenCanvas::PrepareImage("Item/Coin10", {180.f, 180.f})();
            for (const char* item : {"Item/Treasures", "Item/Health", "Item/Attack", "Item/Magnet", "Item/Bomb",
                                     "Item/Shield", "Item/Freeze"})
                ScreenCanvas::PrepareImage(item, {150.f, 150.f})();
            ScreenCanvas::PrepareImage("UI/ButtonStart", {240.f, 140.f})();
            ScreenCanvas::PrepareImage("UI/ButtonStart", {250.f, 130.f})();
            for (const char* sw : {"UIMain/SwitchOn", "UIMain/SwitchOff"}) ScreenCanvas::PrepareImage(sw, {180.f, 90.f})();
        },
        [] {
            ScreenCanvas::PrepareImage("UIMain/Showcase", {700.f, 330.f})();
            ScreenCanvas::PrepareImage("UIMain/PortraitSlot", {150.f, 150.f})();
            ScreenCanvas::PrepareImage("UIMain/PortraitSlot", WindowStage::kPortraitSize)();
            ScreenCanvas::PrepareImage("UIMain/SelectRing", {150.f, 150.f})();
            // The pick's portraits, in the skin they are drawn with.
            platform::Graphics& g = platform::Graphics::Current();
            // Graphics::Prepare is given pixels here, while ScreenCanvas::PrepareImage takes
            // canvas units, so the 124 units are scaled by hand: at a factor of 1.5 that is 186
            // pixels.
            const float s = platform::Canvas::ScaleFactor(g.screenSize());
            platform::ArtDraw draw;
            draw.dest = {0.f, 0.f, 124.f * s, 124.f * s};
            draw.skin = "set 0";
            for (int id = 0; id < GameManager::kHeroKinds; ++id)
                g.Prepare("SkeletonHero/" + std::to_string(id) + "/front", draw);
        },
    };
}
