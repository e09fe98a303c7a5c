#include "gameplay/hud/GamePlayScene.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "core/SaveGameController.h"
#include "core/SetDataHeroes.h"
#include "gameplay/heroes/ButtonMoveController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFollow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/util/Log.h"
#include "services/AudioController.h"

#include <fmt/format.h>

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

constexpr float kCameraDepth = -10.f;

// HUD layout in canvas units (1080 × 1920, origin at the centre, y up).
constexpr Vector2 kTopBar{0.f, 870.f};
constexpr Vector2 kTopBarSize{1080.f, 180.f};
constexpr Vector2 kCounterBox{-330.f, 880.f};
constexpr Vector2 kCounterBoxSize{300.f, 90.f};
constexpr Vector2 kCounterIcon{-440.f, 880.f};
constexpr Vector2 kCounterIconSize{84.f, 84.f};
constexpr Vector2 kCounterText{-300.f, 880.f};
constexpr Vector2 kCounterTextSize{200.f, 80.f};
constexpr Vector2 kPauseButton{440.f, 880.f};
constexpr Vector2 kPauseButtonSize{140.f, 140.f};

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

const bool registered = [] {
    platform::SceneManager::Register(GamePlayScene::kSceneName, GamePlayScene::Build);
    return true;
}();

}  // namespace

std::string GamePlayScene::MapOfStage(int stage) {
    return "UIGamePlay/BgGP_" + std::string(GameManager::MapNameOfStage(stage));
}

std::string GamePlayScene::ArrowButtonName(int idDir) { return fmt::format("OnclickArrowMove({})", idDir); }

void GamePlayScene::PrepareData() {
    if (!LoadDataStartGame::PrepareWithoutStartupScene())
        platform::Log::Error("the stage opens without hero data (see the table error above); heroes have no stats");
    AudioController::Instance();
    if (GameManager::tutorial == GameManager::kTutorialNotPlayed)
        platform::Log::Warning("the first-play tutorial is not done (tutorial = 0): the chain takes no steering in "
                               "this stage; play the tutorial first");
}

void GamePlayScene::Build() {
    PrepareData();

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0.f, 0.f, kCameraDepth};
    eye->AddComponent<platform::Camera>();
    auto* follow = eye->AddComponent<platform::CameraFollow>();
    follow->useBounds = true;
    follow->bounds = {-kMapHalf, -kMapHalf, 2.f * kMapHalf, 2.f * kMapHalf};

    GameObject* pointBG = GameObject::Create("pointBG");
    platform::Resources::Instantiate(MapOfStage(GameManager::stage), &pointBG->transform());
    BuildWalls(GameObject::Create("Walls")->transform());

    GameObject* stage = GameObject::Create("GamePlay");
    auto* hud = stage->AddComponent<UIGamePlay>();
    stage->AddComponent<SetDataHeroes>();
    auto* swipe = stage->AddComponent<SwipeHeroes>();
    swipe->_cam = follow;
    BuildHud(*swipe, *hud);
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
        o->transform().localPosition = {w.centre.x, w.centre.y, 0.f};
        auto* box = o->AddComponent<platform::BoxCollider2D>();
        box->size = w.size;
        box->isTrigger = true;
    }
}

void GamePlayScene::BuildHud(SwipeHeroes& swipe, UIGamePlay& hud) {
    platform::Transform& root = ui::MakeCanvas("CanvasGamePlay")->transform();

    ui::MakeImage(root, "HudBar", "UIGamePlay/HudBar", kTopBar, kTopBarSize)->raycastTarget = false;
    ui::MakeImage(root, "CounterBox", "UIGamePlay/CounterBox", kCounterBox, kCounterBoxSize)->raycastTarget = false;
    ui::MakeImage(root, "IconHero", "UIGamePlay/IconHero", kCounterIcon, kCounterIconSize)->raycastTarget = false;
    platform::Text* counter = ui::MakeText(root, "textTotalHero", "", kCounterText, kCounterTextSize, 52.f, false);
    hud.textTotalHero = counter;

    platform::Button* pause = ui::MakeButton(root, "OnclickPause", UIGamePlay::kPauseArt, kPauseButton,
                                             kPauseButtonSize, hud, &UIGamePlay::OnclickPause);
    hud.imagePause = pause->gameObject().GetComponent<platform::Image>();

    GameObject* pad = ui::MakeRect(root, "ArrowPad", kArrowPadCentre, {3.f * kArrowButtonSize, 3.f * kArrowButtonSize});
    for (int id = 0; id < static_cast<int>(std::size(kArrows)); ++id) {
        platform::Image* arrow = ui::MakeImage(pad->transform(), ArrowButtonName(id), "UI/ArrowButton",
                                               kArrows[id].offset, {kArrowButtonSize, kArrowButtonSize});
        arrow->transform().localRotation = kArrows[id].rotation;
        auto* button = arrow->gameObject().AddComponent<ButtonMoveController>();
        button->idDir = id;
        button->swipeHeroes = &swipe;
    }

    hud.pointMid = ui::MakeStretch(root, "pointMid");
}
