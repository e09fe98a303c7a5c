/*
 * Registers Build with the scene manager during static initialisation, so the scene can be opened
 * by name before any other code mentions it. Build then creates the objects one after another and
 * hands the loader to the title screen.
 */
#include "services/StartupScene.h"

#include "core/CSVReader.h"
#include "core/LoadDataStartGame.h"
#include "core/SaveGameController.h"
#include "core/TitleScreen.h"
#include "menus/AllMissionManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/ScreenCanvas.h"

using platform::GameObject;

namespace {

const bool registered = [] {
    platform::SceneManager::Register(StartupScene::kName, &StartupScene::Build);
    return true;
}();

}  // namespace

void StartupScene::Build() {
    GameObject::Create("CSVReader")->AddComponent<CSVReader>();
    // The hook is set before AddComponent, since the controller may become active inside that call
    // and would otherwise find no hook.
    SaveGameController::onFirstActive = [] { App::Init(); };
    GameObject::Create("SaveGameController")->AddComponent<SaveGameController>();
    auto* loadData = GameObject::Create("LoadDataStartGame")->AddComponent<LoadDataStartGame>();
    GameObject::Create("AudioController")->AddComponent<AudioController>();
    GameObject::Create("AllMissionManager")->AddComponent<AllMissionManager>();  // counts in every scene

    ScreenCanvas screen = ScreenCanvas::Make("Canvas", "UI/TitleBackground");
    screen.safe->gameObject().AddComponent<TitleScreen>()->loadData = loadData;
}
