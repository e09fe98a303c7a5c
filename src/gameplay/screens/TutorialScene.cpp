// The scene "Tutorial": the stage scene "GamePlay" as it is built for the first play (the spawner
// brings only the training dummy; the HUD shows no map name), the forest map laid in by hand (the
// HUD lays a map only after the tutorial), and on the stage object the TutorialController with
// its six panels, hidden at start, on the HUD's screen layer, under any screen the HUD opens later.
//
// The walk's path is set by where the chain starts: it marches down the left of the field, turns
// right on a row above the arrow pad, and turns up in a column beside the dummy, close enough for
// the chain's mage to reach it only once the player has sent the chain on from the attack panel
// (the archer's long shot goes straight up the column, past it). Each panel's board stands where
// its step leaves the screen free (TutorialBoard): the chain and, at the attack panel, the dummy
// stay in sight. The two direction panels take no touches: a swipe anywhere counts. Layout in
// canvas units.
#include "core/GameManager.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/screens/TutorialBoard.h"
#include "gameplay/screens/TutorialController.h"
#include "gameplay/screens/TutorialHand.h"
#include "menus/MenuWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"
#include "platform/util/Log.h"
#include "services/ScreenCanvas.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;
using menu_ui::Picture;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;

constexpr const char* kSceneName = "Tutorial";
using Place = TutorialBoard::Place;
constexpr Vector2 kBoard{940.f, 640.f};     // the direction panels' boards
constexpr Vector2 kLowBoard{940.f, 520.f};
constexpr Vector2 kWallPicture{240.f, 150.f};  // the button panels', low enough to leave the chain in sight
// The leader's start: the walk's fixed turns then bring the chain up the column x = -3.6 + 8.47,
// 3.7 to the left of the dummy at (8.6, 2).
constexpr Vector2 kChainStart{-3.6f, 5.f};
constexpr Vector2 kOkButton{400.f, 150.f};
constexpr Vector2 kHandSize{150.f, 150.f};

GameObject* Panel(Transform& layer, const std::string& name, float dim) {
    GameObject* panel = ui::MakeStretch(layer, name);
    if (dim > 0.f) {
        auto* image = panel->AddComponent<platform::Image>();
        image->color = platform::Color::Hex(0x0b0812, dim);  // a button panel holds the touches meant for the stage
    }
    return panel;
}

platform::Image* Board(Transform& panel, Vector2 size, bool takesTouches, Place tall, Place wide) {
    platform::Image* board = ui::MakeImage(panel, "Board", "UIMain/WindowFrame", {}, size);
    auto* place = panel.gameObject().AddComponent<TutorialBoard>();
    place->tall = tall;
    place->wide = wide;
    place->board = board->gameObject().GetComponent<platform::RectTransform>();
    board->type = platform::ImageType::Sliced;
    board->sliceBorder = 90.f;
    board->raycastTarget = takesTouches;
    platform::Image* ribbon = Picture(board->transform(), "Ribbon", "UIMain/Ribbon", {0.f, size.y * 0.5f}, {640.f, 114.f});
    platform::Text* title = ui::MakeText(ribbon->transform(), "Title", "UIText/Title_Tutorial", {0.f, 6.f}, {500.f, 90.f}, 58.f);
    title->outline = 4.f;
    return board;
}

platform::Text* Words(Transform& board, const std::string& term, Vector2 position, Vector2 size) {
    platform::Text* text = ui::MakeText(board, "Text", term, position, size, 50.f);
    text->outline = 3.5f;
    return text;
}

void Hand(Transform& parent, int type, Vector2 at, float turn = 0.f) {
    GameObject* holder = ui::MakeRect(parent, "TutorialHand", at, kHandSize);
    auto* hand = holder->AddComponent<TutorialHand>();
    hand->type = type;
    platform::Image* picture = Picture(holder->transform(), "Hand", "UIMain/Hand", {}, kHandSize);
    picture->transform().SetLocalRotation(turn);
    // The hand itself moves: the holder keeps its place, the picture slides from it.
    hand->hand = holder->GetComponent<platform::RectTransform>();
}

// A panel with words and a button (pressed with the pulsing hand on it).
template <class Close>
GameObject* ButtonPanel(Transform& layer, TutorialController& tut, const std::string& name, const std::string& term,
                        const std::string& buttonName, Close close, const std::string& buttonTerm, Place wide) {
    GameObject* panel = Panel(layer, name, 0.35f);
    platform::Image* board = Board(panel->transform(), kLowBoard, true, Place::Low, wide);
    Transform& b = board->transform();
    Words(b, term, {0.f, kLowBoard.y * 0.5f - 140.f}, {840.f, 170.f});
    platform::Button* ok = ui::MakeButton(b, buttonName, "UI/ButtonStart", {0.f, -kLowBoard.y * 0.5f + 30.f}, kOkButton,
                                          tut, close, buttonTerm, 62.f);
    if (auto* label = ok->GetComponentInChildren<platform::Text>()) label->wrap = false;  // a button's word on one line
    Hand(ok->transform(), TutorialHand::kPulse, {140.f, -70.f});
    return panel;
}

// A panel that asks for a swipe: words and a track with the hand sliding along it.
GameObject* SwipePanel(Transform& layer, const std::string& name, const std::string& term, bool up, Place wide) {
    GameObject* panel = Panel(layer, name, 0.f);
    platform::Image* board = Board(panel->transform(), kBoard, false, Place::High, wide);
    Transform& b = board->transform();
    Words(b, term, {0.f, kBoard.y * 0.5f - 130.f}, {840.f, 120.f});
    // The hand's fingertip is at its picture's upper left: the picture sits below and right of
    // the track so that the tip runs along it.
    if (up) {
        platform::Image* track = Picture(b, "Track", "UIGamePlay/SwipeTrack", {0.f, -60.f}, {400.f, 110.f});
        track->transform().SetLocalRotation(90.f);
        Hand(b, TutorialHand::kSlideUp, {45.f, -230.f});
    } else {
        Picture(b, "Track", "UIGamePlay/SwipeTrack", {0.f, -20.f}, {640.f, 148.f});
        Hand(b, TutorialHand::kSlideSideways, {-180.f, -70.f});
    }
    return panel;
}

GameObject* Skeleton(Transform& parent, const std::string& name, const std::string& data, const std::string& animation,
                     Vector2 at, Vector2 size) {
    GameObject* holder = ui::MakeRect(parent, name, at, size);
    auto* skeleton = holder->AddComponent<platform::SkeletonGraphic>();
    skeleton->raycastTarget = false;
    skeleton->SetSkeletonData(data);
    skeleton->SetSkin("set 0");
    skeleton->SetAnimation(0, animation, true);
    return holder;
}

void BuildPanels(Transform& layer, TutorialController& tut) {
    // Show: the chain of the first play marching, and what it is.
    GameObject* show = ButtonPanel(layer, tut, "tutorialShow", "UIText/Tutorial_Show", "OnclickCloseTutorialShow",
                                   &TutorialController::OnclickCloseTutorialShow, "UIText/Ok", Place::Right);
    Transform& showBoard = *show->transform().Find("Board");
    std::vector<int> chain{GameManager::idHeroLeader};
    chain.insert(chain.end(), GameManager::listHeroBattle.begin(), GameManager::listHeroBattle.end());
    for (size_t i = 0; i < chain.size() && i < 3; ++i)
        Skeleton(showBoard, fmt::format("Hero{}", i), fmt::format("SkeletonHero/{}", chain[i]), "move_B",
                 {-200.f + 200.f * static_cast<float>(i), -70.f}, {150.f, 160.f});
    tut.tutorialShow = show;

    GameObject* wall = ButtonPanel(layer, tut, "tutorialWall", "UIText/Tutorial_Wall", "OnclickCloseTutorialWall",
                                   &TutorialController::OnclickCloseTutorialWall, "UIText/Ok", Place::Right);
    Picture(*wall->transform().Find("Board"), "Wall", "UIGamePlay/TutorialWall", {0.f, -70.f}, kWallPicture);
    tut.tutorialWall = wall;

    tut.tutorialRight = SwipePanel(layer, "tutorialRight", "UIText/Tutorial_Right", false, Place::Right);
    tut.tutorialUp = SwipePanel(layer, "tutorialUp", "UIText/Tutorial_Up", true, Place::Left);

    GameObject* attack = ButtonPanel(layer, tut, "tutorialAttackEnemies", "UIText/Tutorial_AttackEnemies",
                                     "OnclickCloseTutorialAttackEnemies",
                                     &TutorialController::OnclickCloseTutorialAttackEnemies, "UIText/Ok", Place::Left);
    Skeleton(*attack->transform().Find("Board"), "Dummy", "SkeletonEnemy/Tutorial", "move_A", {0.f, -70.f},
             {150.f, 150.f});
    tut.tutorialAttackEnemies = attack;

    GameObject* finish = ButtonPanel(layer, tut, "tutorialFinish", "UIText/Tutorial_Finish", "OnclickCloseTut",
                                     &TutorialController::OnclickCloseTut, "UIText/Battle", Place::Left);
    Transform& finishBoard = *finish->transform().Find("Board");
    for (int i = 0; i < 3; ++i)
        Picture(finishBoard, fmt::format("Star{}", i), "UIGamePlay/StarWin", {-170.f + 170.f * static_cast<float>(i), -65.f},
                {120.f, 120.f});
    finish->transform().Find("Board/OnclickCloseTut")->gameObject().AddComponent<platform::UiPulse>();
    tut.tutorialFinish = finish;
}

void BuildTutorial() {
    GamePlayScene::Build(/*forTutorial=*/true);
    GameObject* stage = GameObject::Find(GamePlayScene::kSceneName);
    UIGamePlay* hud = stage ? stage->GetComponent<UIGamePlay>() : nullptr;
    SwipeHeroes* swipe = stage ? stage->GetComponent<SwipeHeroes>() : nullptr;
    if (!hud || !swipe || !hud->pointMid) {
        platform::Log::Error("the tutorial needs the stage's HUD, chain and screen layer; the stage scene built none");
        return;
    }
    // The HUD lays a map only once the tutorial is done: the tutorial plays on the first stage's.
    if (GameObject* pointBG = GameObject::Find("pointBG"); pointBG && pointBG->transform().childCount() == 0)
        platform::Resources::Instantiate(GamePlayScene::MapOfStage(0), &pointBG->transform());
    auto* tut = stage->AddComponent<TutorialController>();
    tut->_UIGamePlay = hud;
    tut->swipeHeroes = swipe;
    tut->speedT = hud->curSpeedHero;
    swipe->startLeader = kChainStart;
    BuildPanels(hud->pointMid->transform(), *tut);
}

const bool registered = [] {
    platform::SceneManager::Register(kSceneName, BuildTutorial);
    platform::SceneManager::RegisterPreparation(kSceneName, [] {
        std::vector<std::function<void()>> jobs = platform::SceneManager::PreparationJobs(GamePlayScene::kSceneName);
        jobs.push_back(ScreenCanvas::PrepareImage("UIMain/WindowFrame", kBoard, 90.f));
        jobs.push_back(ScreenCanvas::PrepareImage("UIMain/WindowFrame", kLowBoard, 90.f));
        jobs.push_back(ScreenCanvas::PrepareImage("UIGamePlay/TutorialWall", kWallPicture));
        return jobs;
    });
    return true;
}();

}  // namespace
