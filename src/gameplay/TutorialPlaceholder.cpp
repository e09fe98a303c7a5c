// A stand-in for the tutorial stage "Tutorial" until the real tutorial is built: a titled screen
// whose buttons end the tutorial the way the real one does when its last panel closes (the
// in-stage tutorial counts as done, nothing earned in it counts for the run) and go on through the
// loading scene: "OnclickCloseTut" into the stage, as the scene-change table has it, or
// "OnclickBack" to the menu. Without marking it done, steering would stay off in every later stage.
// Delete this file when the real tutorial registers "Tutorial" (it never replaces a scene that is
// registered already).
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ScreenCanvas.h"

#include <functional>
#include <vector>

namespace {

namespace ui = platform::ui;

void BuildTutorialPlaceholder() {
    platform::Pause::ReleaseAll();  // the scene opens running, whatever halted the one before
    GameManager::isMSGamePlay = true;  // the tutorial is a stage: the menu music is muted
    platform::Transform& root = *ScreenCanvas::Make("Canvas", "UIGamePlay/BgGP_Forest").safe;
    auto* title = ui::MakeText(root, "Title", "UIText/Title_Tutorial", {}, {900.f, 160.f}, 80.f);
    title->gameObject().GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 1.f}, {0.f, -240.f}, {900.f, 160.f});
    auto finish = [](int indexLoading) {
        if (GameManager::tutorial < GameManager::kTutorialMenuHeroes) GameManager::tutorial = GameManager::kTutorialMenuHeroes;
        GameManager::indexMain = 1;
        GameManager::killStage = 0;
        GameManager::coinStage = 0;
        GameManager::indexLoading = indexLoading;
        platform::SceneManager::LoadScene("Loading");
    };
    platform::Button* next = ui::MakeButton(root, "OnclickCloseTut", "UI/ButtonStart", {}, {560.f, 186.f},
                                            [finish] { finish(1); }, "UIText/Battle", 72.f);
    next->GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 0.281f}, {}, {560.f, 186.f});
    platform::Button* back = ui::MakeButton(root, "OnclickBack", "UI/Button", {}, {480.f, 168.f},
                                            [finish] { finish(0); }, "UIText/Back", 64.f);
    back->GetComponent<platform::RectTransform>()->SetAnchor({0.5f, 0.156f}, {}, {480.f, 168.f});
}

const bool registered = [] {
    if (platform::SceneManager::IsRegistered("Tutorial")) return true;
    platform::SceneManager::Register("Tutorial", BuildTutorialPlaceholder);
    platform::SceneManager::RegisterPreparation("Tutorial", [] {
        return std::vector<std::function<void()>>{ScreenCanvas::PrepareBackground("UIGamePlay/BgGP_Forest"),
                                                  ScreenCanvas::PrepareImage("UI/ButtonStart", {560.f, 186.f}),
                                                  ScreenCanvas::PrepareImage("UI/Button", {480.f, 168.f})};
    });
    return true;
}();

}  // namespace
