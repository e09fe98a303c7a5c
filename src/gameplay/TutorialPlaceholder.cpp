// A stand-in for the tutorial stage "Tutorial" until the real tutorial is built: a titled screen whose
// back button returns to the menu through the loading scene. Delete this file when the real tutorial
// registers "Tutorial" (it never replaces a scene that is registered already).
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace {

namespace ui = platform::ui;

void BuildTutorialPlaceholder() {
    platform::Time::timeScale = 1.f;
    GameManager::isMSGamePlay = true;  // the tutorial is a stage: the menu music is muted
    platform::Transform& root = ui::MakeCanvas("Canvas")->transform();
    auto* background = ui::MakeImage(root, "Background", "UIGamePlay/BgGP_Forest", {}, {});
    background->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    background->raycastTarget = false;
    ui::MakeText(root, "Title", "UIText/Title_Tutorial", {0.f, 640.f}, {900.f, 160.f}, 80.f);
    ui::MakeButton(root, "OnclickBack", "UI/Button", {0.f, -640.f}, {480.f, 168.f},
                   [] {
                       GameManager::indexLoading = 0;
                       platform::SceneManager::LoadScene("Loading");
                   },
                   "UIText/Back", 64.f);
}

const bool registered = [] {
    if (!platform::SceneManager::IsRegistered("Tutorial"))
        platform::SceneManager::Register("Tutorial", BuildTutorialPlaceholder);
    return true;
}();

}  // namespace
