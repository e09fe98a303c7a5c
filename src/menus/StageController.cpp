/*
 * Shows a stage button as locked or open by comparing its idStage with key_stage, and passes a
 * press on to the pre-battle window. Start looks up the Button before calling SetStage, which
 * needs it for `interactable` and as the highlight's parent.
 */
#include "menus/StageController.h"

#include "core/GameManager.h"
#include "menus/MenuWidgets.h"
#include "menus/SystemFightController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void StageController::Start() {
    btn = GetComponent<platform::Button>();
    SetStage();
}

void StageController::SetStage() {
    keyStage = GameManager::key_stage;
    // With key_stage 3, stage 4 is locked, stage 3 is open with the highlight, and stage 2 is open
    // without it.
    const bool locked = GameManager::key_stage < idStage;
    if (Stars) Stars->SetActive(!locked);
    if (btn) btn->interactable = !locked;
    if (textStage) textStage->SetActive(!locked);
    if (ImgStage) {
        ImgStage->sprite = spriteStage[locked ? 0 : 1];
        ImgStage->SetNativeSize();
    }
    if (!locked && idStage == keyStage && !Eff.empty() && btn) {
        platform::GameObject* eff = platform::Resources::Instantiate(Eff, &btn->transform());
        if (eff) {
            eff->transform().SetLocalScale({1.f, 1.f, 1.f});
            if (auto* r = eff->GetComponent<platform::RectTransform>()) r->anchoredPosition = {0.f, kEffY};
        }
    }
}

void StageController::OnclickMySelf() {
    menu_ui::ButtonSound();
    // Set before the window is opened, so that the window finds the chosen stage.
    GameManager::stage = idStage;
    if (systemFight) systemFight->ShowWindowStage();
}
