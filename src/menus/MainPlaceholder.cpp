// A stand-in for the main menu "Main" until the real menu is built: a titled screen whose battle
// button goes to the stage through the loading scene. Delete this file when the real menu registers
// "Main" (it never replaces a scene that is registered already).
#include "core/GameManager.h"
#include "core/TestGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace {

namespace ui = platform::ui;

void BuildMainPlaceholder() {
    platform::Pause::ReleaseAll();  // the scene opens running, whatever halted the one before
    GameManager::isMSGamePlay = false;  // the menu music may play again
    // The developer switch: it does something only when the game was started with --test-game.
    platform::GameObject::Create("TestGame")->AddComponent<TestGame>()->isTest = true;
    platform::Transform& root = ui::MakeCanvas("Canvas")->transform();
    auto* background = ui::MakeImage(root, "Background", "UI/TitleBackground", {}, {});
    background->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    background->raycastTarget = false;
    ui::MakeText(root, "Title", "UIText/Title_Main", {0.f, 640.f}, {900.f, 160.f}, 80.f);
    ui::MakeButton(root, "OnclickBattle", "UI/ButtonStart", {0.f, -520.f}, {600.f, 200.f},
                   [] {
                       GameManager::indexLoading = 1;
                       platform::SceneManager::LoadScene("Loading");
                   },
                   "UIText/Battle", 80.f);
}

const bool registered = [] {
    if (!platform::SceneManager::IsRegistered("Main")) platform::SceneManager::Register("Main", BuildMainPlaceholder);
    return true;
}();

}  // namespace
