#include "gameplay/hud/GamePlayScene.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "core/SaveGameController.h"
#include "core/SetDataEnemies.h"
#include "core/SetDataHeroes.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/ButtonMoveController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/heroes/UISkillController.h"
#include "gameplay/hud/StageArt.h"
#include "gameplay/hud/StageView.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/pickups/DropGamePlayController.h"
#include "gameplay/pickups/EffectMap.h"
#include "gameplay/pickups/HeroLossFlash.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFollow.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/util/Log.h"
#include "services/AudioController.h"
#include "services/ScreenCanvas.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

constexpr float kCameraDepth = -10.f;

// HUD layout in canvas units, in the safe area. The bar across its top holds two rows: the hero,
// coin and kill counters with the pause button at the right, then the map name, the kill bar (576
// units, the record marker on it) and the bought boosts' icons.
constexpr float kTopBarHeight = 250.f;
constexpr float kHudRow = -80.f;   // the first row's centre, from the top edge
constexpr float kHudRow2 = -196.f; // the second row's
constexpr Vector2 kCounterBoxSize{250.f, 90.f};
constexpr Vector2 kCounterIconSize{76.f, 76.f};
constexpr Vector2 kCounterTextSize{166.f, 80.f};
constexpr float kCounterX[] = {155.f, 420.f, 685.f};  // hero, coin, kill boxes' centres
constexpr float kCounterIconFromBox = -80.f;
constexpr float kCounterTextFromBox = 32.f;
constexpr Vector2 kPauseButton{-100.f, kHudRow};
constexpr Vector2 kPauseButtonSize{140.f, 140.f};
constexpr Vector2 kKillBar{24.f + UIGamePlay::kKillBarWidth * 0.5f, kHudRow2};  // from the left edge
constexpr Vector2 kKillBarSize{static_cast<float>(UIGamePlay::kKillBarWidth), 36.f};
constexpr Vector2 kRecordMarkerSize{30.f, 60.f};
constexpr float kBoostX = 636.f;  // the first boost icon's centre; the others follow
constexpr float kBoostStep = 48.f;
constexpr Vector2 kBoostSize{40.f, 40.f};
constexpr Vector2 kMapName{-134.f, kHudRow2};  // from the right edge
constexpr Vector2 kMapNameSize{244.f, 60.f};
constexpr Vector2 kEdgeMarkerSize{96.f, 96.f};
// Below the leader's starting place (the centre), clear of the chain above it and of the arrow pad.
constexpr Vector2 kReadyBoard{0.f, -250.f};
constexpr float kReadyBoardHeight = 300.f;
constexpr float kReadyBoardNarrowHeight = 400.f;
constexpr float kReadyTextMargin = 30.f;  // each side, inside the board
constexpr float kTopBarCorner = 60.f;  // the bar's rounded ends keep their shape when it stretches
// The skill button at the safe area's bottom left (the arrow pad holds the bottom right).
constexpr Vector2 kSkillButton{170.f, 230.f};
constexpr Vector2 kSkillButtonSize{200.f, 200.f};
constexpr Vector2 kSkillMaskSize{262.f, 262.f};  // the mask's disc (84 of 110) spans the icon

// The arrow buttons: offsets from the pad's centre (one button apart) and the art's turn.
constexpr float kArrowStep = GamePlayScene::kArrowButtonSize;
struct Arrow {
    Vector2 offset;
    float rotation;  // the art points up
};
constexpr Arrow kArrows[] = {
    {{0.f, kArrowStep}, 0.f},     // 0 up
    {{0.f, -kArrowStep}, 180.f},  // 1 down
    {{kArrowStep, 0.f}, -90.f},   // 2 right
    {{-kArrowStep, 0.f}, 90.f},   // 3 left
};

// The stage camera's screen pixels per world unit (0 before there is a screen).
float PixelsPerUnit() {
    Vector2 screen = platform::Graphics::Current().screenSize();
    return screen.y > 0.f ? screen.y / (2.f * StageView::OrthographicSize(screen)) : 0.f;
}

// While the loading screen shows, the stage's pictures are rasterised at the sizes they will be
// drawn: what the stage will show in play (heroes, enemies, their strikes and shots, drops and
// effects), so that nothing is rasterised in the frame where it first appears, then the map and
// its strip beyond the top and the HUD.
std::vector<std::function<void()>> PrepareStage() {
    auto world = [](std::string path, Vector2 units) {
        return [path = std::move(path), units] {
            float ppu = PixelsPerUnit();
            if (ppu <= 0.f) return;
            platform::ArtDraw draw;
            draw.dest = {0.f, 0.f, units.x * ppu, units.y * ppu};
            platform::Graphics::Current().Prepare(path, draw);
        };
    };
    std::string map = GamePlayScene::MapOfStage(GameManager::stage);
    const float side = 2.f * GamePlayScene::kMapHalf;
    // What play shows comes first, the map and the HUD last: should the texture cache fill up
    // (a large window), what it lets go first is what was prepared first.
    std::vector<std::function<void()>> jobs = StageArt::ForStage(GameManager::stage).Jobs(PixelsPerUnit);
    std::vector<std::function<void()>> screen{
        world(map, {side, side}),
        world(map + "_Beyond", {side, 4.f}),
        [] { ScreenCanvas::PrepareImage("UIGamePlay/HudBar", {platform::Canvas::Rect().w, kTopBarHeight}, kTopBarCorner)(); },
        [] {
            ScreenCanvas::PrepareImage("UIGamePlay/CounterBox", kCounterBoxSize)();
            for (const char* icon : {"UIGamePlay/IconHero", "UI/CoinIcon", "UIGamePlay/IconKill"})
                ScreenCanvas::PrepareImage(icon, kCounterIconSize)();
            ScreenCanvas::PrepareImage("UI/ProgressBarBg", kKillBarSize)();
            ScreenCanvas::PrepareImage("UI/ProgressBarFill", kKillBarSize)();
            ScreenCanvas::PrepareImage(UIGamePlay::kPauseArt, kPauseButtonSize)();
            ScreenCanvas::PrepareImage("UI/ArrowButton", {GamePlayScene::kArrowButtonSize, GamePlayScene::kArrowButtonSize})();
        },
        // The skill button and the power-ups' countdowns, which show in play.
        [] {
            ScreenCanvas::PrepareImage(UISkillController::kIconPrefix + std::to_string(GameManager::idHeroLeader),
                                       kSkillButtonSize)();
            ScreenCanvas::PrepareImage("UIGamePlay/SkillMask", kSkillMaskSize)();
            ScreenCanvas::PrepareImage(EffectMap::kCountdownBack, EffectMap::kCountdownSize)();
            ScreenCanvas::PrepareImage(EffectMap::kCountdownMask, EffectMap::kCountdownSize)();
            for (const char* icon : {"Item/Magnet", "Item/Attack"})
                ScreenCanvas::PrepareImage(icon, EffectMap::kCountdownIconSize)();
        },
    };
    for (auto& job : screen) jobs.push_back(std::move(job));
    return jobs;
}

const bool registered = [] {
    platform::SceneManager::Register(GamePlayScene::kSceneName, [] { GamePlayScene::Build(); });
    platform::SceneManager::RegisterPreparation(GamePlayScene::kSceneName, PrepareStage);
    return true;
}();

}  // namespace

std::string GamePlayScene::MapOfStage(int stage) {
    return "UIGamePlay/BgGP_" + std::string(GameManager::MapNameOfStage(stage));
}

std::string GamePlayScene::ArrowButtonName(int idDir) { return fmt::format("OnclickArrowMove({})", idDir); }

float GamePlayScene::LayOutReadyBoard(platform::RectTransform& board, float width) {
    const bool narrow = width < kReadyBoardWidth;
    const float height = narrow ? kReadyBoardNarrowHeight : kReadyBoardHeight;
    board.sizeDelta = {width, height};
    const float line = width - 2.f * kReadyTextMargin;
    // Each text's centre (from the board's centre) and height, by layout.
    struct Row {
        const char* name;
        float y, h, narrowY, narrowH;
    };
    constexpr Row rows[] = {
        {"textReady", 62.f, 110.f, 130.f, 110.f},
        {"ReadyAsk", -22.f, 70.f, 45.f, 70.f},
        {"ReadyHint", -92.f, 60.f, -85.f, 150.f},
    };
    for (const Row& row : rows) {
        platform::Transform* text = board.transform().Find(row.name);
        auto* rect = text ? text->gameObject().GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchoredPosition = {0.f, narrow ? row.narrowY : row.y};
        rect->sizeDelta = {line, narrow ? row.narrowH : row.h};
    }
    return height;
}

void GamePlayScene::PrepareData(bool forTutorial) {
    if (!LoadDataStartGame::PrepareWithoutStartupScene())
        platform::Log::Error("the stage opens without hero data (see the table error above); heroes have no stats");
    AudioController::Instance();
    if (GameManager::tutorial == GameManager::kTutorialNotPlayed && !forTutorial)
        platform::Log::Warning("the first-play tutorial is not done (tutorial = 0): the chain takes no steering in "
                               "this stage; play the tutorial first");
}

void GamePlayScene::Build(bool forTutorial) {
    PrepareData(forTutorial);
    SetLayerRules();

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetLocalPosition({0.f, 0.f, kCameraDepth});
    eye->AddComponent<platform::Camera>();
    auto* follow = eye->AddComponent<platform::CameraFollow>();
    auto* view = eye->AddComponent<StageView>();
    view->camera = eye->GetComponent<platform::Camera>();
    view->follow = follow;

    GameObject* pointBG = GameObject::Create("pointBG");  // the HUD lays the map in it
    BuildWalls(GameObject::Create("Walls")->transform());

    GameObject* stage = GameObject::Create("GamePlay");
    auto* hud = stage->AddComponent<UIGamePlay>();
    hud->pointBG = pointBG;
    hud->cameraMain = eye->GetComponent<platform::Camera>();
    auto* music = stage->AddComponent<platform::AudioSource>();
    music->loop = true;
    hud->AudioGamePlay = music;
    stage->AddComponent<EffectMap>();
    stage->AddComponent<DropGamePlayController>();
    stage->AddComponent<SetDataHeroes>();
    stage->AddComponent<SetDataEnemies>();
    stage->AddComponent<SpawnEnemiesController>();
    stage->AddComponent<UISkillController>();
    auto* swipe = stage->AddComponent<SwipeHeroes>();
    swipe->_cam = follow;
    view->chain = swipe;
    BuildHud(*swipe, *hud, *view);
}

void GamePlayScene::SetLayerRules() {
    // Who must meet whom on the stage. The heroes meet everything: walls, enemies, one another,
    // coins, the other drops and the enemies' shots (those two on "Default"). The heroes' shots,
    // also on "Default", meet enemies. No rule reacts to any other pair (coins with shots or
    // enemies, shots with shots, enemies with enemies or walls), so those pairs are never made.
    using platform::LayerMask;
    using platform::Physics2D;
    const int hero = LayerMask::NameToLayer("Hero"), enemy = LayerMask::NameToLayer("Enemy");
    const int layers[] = {LayerMask::kDefault, hero, enemy, LayerMask::NameToLayer("Wall"),
                          LayerMask::NameToLayer("Coin")};
    for (int a : layers)
        for (int b : layers) {
            const bool meet = a == hero || b == hero || (a == enemy && b == LayerMask::kDefault) ||
                              (b == enemy && a == LayerMask::kDefault);
            Physics2D::IgnoreLayerCollision(a, b, !meet);
        }
}

void GamePlayScene::BuildWalls(platform::Transform& parent) {
    struct Wall {
        const char* name;
        Vector2 centre;
        Vector2 size;
    };
    const float c = kFieldHalf + kWallThickness * 0.5f;
    const float span = 2.f * kMapHalf + 2.f * kWallThickness;
    const Wall walls[] = {
        {"WallTop", {0.f, c}, {span, kWallThickness}},
        {"WallBottom", {0.f, -c}, {span, kWallThickness}},
        {"WallRight", {c, 0.f}, {kWallThickness, span}},
        {"WallLeft", {-c, 0.f}, {kWallThickness, span}},
    };
    const int layer = platform::LayerMask::NameToLayer("Wall");
    for (const Wall& w : walls) {
        GameObject* o = GameObject::Create(w.name, &parent);
        o->tag = "Wall";
        o->layer = layer;
        o->transform().SetLocalPosition({w.centre.x, w.centre.y, 0.f});
        auto* box = o->AddComponent<platform::BoxCollider2D>();
        box->SetSize(w.size);
        box->isTrigger = true;
    }
}

void GamePlayScene::BuildHud(SwipeHeroes& swipe, UIGamePlay& hud, StageView& view) {
    ScreenCanvas screen = ScreenCanvas::Make("CanvasGamePlay", "");
    platform::Transform& root = *screen.safe;
    // Places a widget's centre at `at` from the safe area's top left corner.
    auto anchorTopLeft = [](platform::Component* widget, Vector2 at, Vector2 size) {
        auto* rect = widget->gameObject().GetComponent<platform::RectTransform>();
        rect->SetAnchor({0.f, 1.f}, at, size);
        rect->pivot = {0.5f, 0.5f};
    };

    platform::Image* bar = ui::MakeImage(root, "HudBar", "UIGamePlay/HudBar", {}, {});
    bar->raycastTarget = false;
    bar->type = platform::ImageType::Sliced;
    bar->sliceBorder = kTopBarCorner;
    auto* barRect = bar->gameObject().GetComponent<platform::RectTransform>();
    barRect->anchorMin = {0.f, 1.f};
    barRect->anchorMax = {1.f, 1.f};
    barRect->pivot = {0.5f, 1.f};
    barRect->anchoredPosition = {};
    barRect->sizeDelta = {0.f, kTopBarHeight};
    view.hudBar = barRect;

    // The three counters: an icon and a number on a box each.
    struct Counter {
        const char* name;
        const char* icon;
        platform::Ref<platform::Text>& text;
    };
    const Counter counters[] = {{"textTotalHero", "UIGamePlay/IconHero", hud.textTotalHero},
                                {"textCoin", "UI/CoinIcon", hud.textCoin},
                                {"textEnemiesDeath", "UIGamePlay/IconKill", hud.textEnemiesDeath}};
    for (size_t i = 0; i < std::size(counters); ++i) {
        const Counter& c = counters[i];
        float x = kCounterX[i];
        platform::Image* box = ui::MakeImage(root, std::string(c.name) + "Box", "UIGamePlay/CounterBox", {}, kCounterBoxSize);
        box->raycastTarget = false;
        anchorTopLeft(box, {x, kHudRow}, kCounterBoxSize);
        platform::Image* icon = ui::MakeImage(root, std::string(c.name) + "Icon", c.icon, {}, kCounterIconSize);
        icon->raycastTarget = false;
        anchorTopLeft(icon, {x + kCounterIconFromBox, kHudRow}, kCounterIconSize);
        platform::Text* text = ui::MakeText(root, c.name, "", {}, kCounterTextSize, 50.f, false);
        text->wrap = false;
        text->shrinkToFit = true;  // a run's coins pass 10000
        anchorTopLeft(text, {x + kCounterTextFromBox, kHudRow}, kCounterTextSize);
        c.text = text;
    }
    hud.textTotalHero->gameObject().AddComponent<HeroLossFlash>();  // a lost hero shows on the counter

    platform::Text* mapName = ui::MakeText(root, "textNameMap", "", {}, kMapNameSize, 34.f, false);
    mapName->wrap = false;
    mapName->alignment = platform::TextAlign::MiddleRight;
    auto* mapNameRect = mapName->gameObject().GetComponent<platform::RectTransform>();
    mapNameRect->SetAnchor({1.f, 1.f}, kMapName, kMapNameSize);
    mapNameRect->pivot = {0.5f, 0.5f};
    hud.textNameMap = mapName;

    platform::Image* killBar = ui::MakeImage(root, "KillBar", "UI/ProgressBarBg", {}, kKillBarSize);
    killBar->raycastTarget = false;
    anchorTopLeft(killBar, kKillBar, kKillBarSize);
    platform::Image* fill = ui::MakeImage(killBar->transform(), "clipEnemiesDeath", "UI/ProgressBarFill", {}, kKillBarSize);
    fill->raycastTarget = false;
    fill->type = platform::ImageType::Filled;
    fill->fillAmount = 0.f;
    hud.clipEnemiesDeath = fill;
    platform::Image* record = ui::MakeImage(killBar->transform(), "topEnemies", "UIGamePlay/RecordMarker", {},
                                            kRecordMarkerSize);
    record->raycastTarget = false;
    hud.topEnemies = record->gameObject().GetComponent<platform::RectTransform>();

    for (int i = 0; i < GameManager::kBoosts; ++i) {
        platform::Image* boost = ui::MakeImage(root, fmt::format("buffGamePlay{}", i), fmt::format("UIMain/Boost_{}", i),
                                               {}, kBoostSize);
        boost->raycastTarget = false;
        anchorTopLeft(boost, {kBoostX + kBoostStep * static_cast<float>(i), kHudRow2}, kBoostSize);
        boost->gameObject().SetActive(false);
        hud.buffGamePlay[static_cast<size_t>(i)] = &boost->gameObject();
    }

    platform::Button* pause = ui::MakeButton(root, "OnclickPause", UIGamePlay::kPauseArt, {}, kPauseButtonSize, hud,
                                             &UIGamePlay::OnclickPause);
    auto* pauseRect = pause->gameObject().GetComponent<platform::RectTransform>();
    pauseRect->SetAnchor({1.f, 1.f}, kPauseButton, kPauseButtonSize);
    pauseRect->pivot = {0.5f, 0.5f};
    hud.imagePause = pause->gameObject().GetComponent<platform::Image>();

    if (auto* skill = swipe.GetComponent<UISkillController>()) {
        platform::Button* button = ui::MakeButton(root, "OnclickSkill", "", {}, kSkillButtonSize, swipe,
                                                  &SwipeHeroes::OnclickSkill);
        auto* rect = button->gameObject().GetComponent<platform::RectTransform>();
        rect->SetAnchor({0.f, 0.f}, kSkillButton, kSkillButtonSize);
        rect->pivot = {0.5f, 0.5f};
        skill->ImageSkill = button->gameObject().GetComponent<platform::Image>();
        skill->SetImageSkillLeader();
        platform::Image* mask = ui::MakeImage(button->transform(), "MaskSkill", "UIGamePlay/SkillMask", {},
                                              kSkillMaskSize);
        mask->raycastTarget = false;
        mask->type = platform::ImageType::Filled;
        mask->fillMethod = platform::FillMethod::Radial360;
        mask->gameObject().SetActive(false);
        skill->MaskSkill = mask;
    }

    // The magnet's and the attack speed's countdowns, under the bar at the left.
    if (auto* effects = swipe.GetComponent<EffectMap>()) effects->BuildCountdowns(root);

    GameObject* pad = ui::MakeRect(root, "ArrowPad", {}, {3.f * kArrowButtonSize, 3.f * kArrowButtonSize});
    view.arrowPad = pad->GetComponent<platform::RectTransform>();
    for (int id = 0; id < static_cast<int>(std::size(kArrows)); ++id) {
        platform::Image* arrow = ui::MakeImage(pad->transform(), ArrowButtonName(id), "UI/ArrowButton",
                                               kArrows[id].offset, {kArrowButtonSize, kArrowButtonSize});
        arrow->transform().SetLocalRotation(kArrows[id].rotation);
        auto* button = arrow->gameObject().AddComponent<ButtonMoveController>();
        button->idDir = id;
        button->swipeHeroes = &swipe;
    }

    // The edge marker moves inside the safe area below the bar.
    GameObject* edgeArea = ui::MakeStretch(root, "EdgeArea");
    edgeArea->GetComponent<platform::RectTransform>()->SetStretch(0.f, 0.f, 0.f, kTopBarHeight);
    platform::Image* marker = ui::MakeImage(edgeArea->transform(), "iconEnemyHide", "UIGamePlay/EnemyMarker", {},
                                            kEdgeMarkerSize);
    marker->raycastTarget = false;
    marker->gameObject().SetActive(false);
    hud.iconEnemyHide = marker->gameObject().GetComponent<platform::RectTransform>();

    // The Ready board: the stage's name over the map until the first turn. It takes no touches,
    // so the arrows under it work.
    platform::Image* board = ui::MakeImage(root, "readyPanel", "UI/Panel", kReadyBoard,
                                           {kReadyBoardWidth, kReadyBoardHeight});
    board->raycastTarget = false;
    board->color.a = 0.92f;
    platform::Text* readyTitle = ui::MakeText(board->transform(), "textReady", "", {}, {}, 84.f, false);
    readyTitle->outline = 5.f;
    readyTitle->wrap = false;
    readyTitle->shrinkToFit = true;
    hud.textReady = readyTitle;
    platform::Text* ask = ui::MakeText(board->transform(), "ReadyAsk", "UIText/Ready", {}, {}, 52.f);
    ask->outline = 4.f;
    platform::Text* hint = ui::MakeText(board->transform(), "ReadyHint", "UIText/Ready_Hint", {}, {}, 36.f);
    hint->outline = 3.f;
    LayOutReadyBoard(*board->gameObject().GetComponent<platform::RectTransform>(), kReadyBoardWidth);
    board->gameObject().SetActive(false);
    hud.readyPanel = &board->gameObject();
    view.readyBoard = board->gameObject().GetComponent<platform::RectTransform>();

    // The stage's screens (the lose dim and the panels to come) cover the whole window, not only
    // its safe area: they hang from the canvas itself.
    hud.pointMid = ui::MakeStretch(screen.canvas->transform(), "pointMid");
}
