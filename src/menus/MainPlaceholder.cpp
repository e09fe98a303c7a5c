// A stand-in for the main menu "Main" until the real menu is built: a titled screen whose battle
// button goes to the stage through the loading scene. Delete this file when the real menu registers
// "Main" (it never replaces a scene that is registered already).
#include "core/GameManager.h"
#include "core/TestGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrift.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPulse.h"
#include "services/ScreenCanvas.h"

#include <functional>
#include <vector>

namespace {

namespace ui = platform::ui;

void BuildMainPlaceholder() {
    platform::Pause::ReleaseAll();  // the scene opens running, whatever halted the one before
    GameManager::isMSGamePlay = false;  // the menu music may play again
    // The developer switch: it does something only when the game was started with --test-game.
    platform::GameObject::Create("TestGame")->AddComponent<TestGame>()->isTest = true;
    platform::Transform& root = *ScreenCanvas::Make("Canvas", "UI/TitleBackground").safe;
    // A little life: a cloud drifting over the sky and a breathing battle button.
    auto* cloud = ui::MakeImage(root, "Cloud", "UI/Cloud", {}, {320.f, 220.f});
    cloud->raycastTarget = false;
    cloud->gameObject().GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 1.f}, {-120.f, -560.f}, {320.f, 220.f});
    cloud->gameObject().AddComponent<platform::UiDrift>()->speed = 14.f;
    auto* title = ui::MakeText(root, "Title", "UIText/Title_Main", {}, {900.f, 160.f}, 80.f);
    title->gameObject().GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 1.f}, {0.f, -240.f}, {900.f, 160.f});
    platform::Button* battle = ui::MakeButton(root, "OnclickBattle", "UI/ButtonStart", {}, {600.f, 200.f},
                                              [] {
                                                  GameManager::indexLoading = 1;
                                                  platform::SceneManager::LoadScene("Loading");
                                              },
                                              "UIText/Battle", 80.f);
    battle->GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 0.229f}, {}, {600.f, 200.f});
    battle->gameObject().AddComponent<platform::UiPulse>();
}

const bool registered = [] {
    if (platform::SceneManager::IsRegistered("Main")) return true;
    platform::SceneManager::Register("Main", BuildMainPlaceholder);
    platform::SceneManager::RegisterPreparation("Main", [] {
        return std::vector<std::function<void()>>{ScreenCanvas::PrepareBackground("UI/TitleBackground"),
                                                  ScreenCanvas::PrepareImage("UI/Cloud", {320.f, 220.f}),
                                                  ScreenCanvas::PrepareImage("UI/ButtonStart", {600.f, 200.f})};
    });
    return true;
}();

}  // namespace
