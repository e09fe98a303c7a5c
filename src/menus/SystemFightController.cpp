/*
 * Pops the stage board in when it starts, opens the pre-battle window over it for the stage
 * buttons, and destroys itself on close. InitParam supplies the menu that the window is handed to.
 */
#include "menus/SystemFightController.h"

#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/WindowStage.h"
#include "platform/scene/Resources.h"
#include "platform/time/Tween.h"

void SystemFightController::Start() {
    if (!board) return;
    // The tween starts from the current scale, so the board is shrunk first.
    board->transform().SetLocalScale({0.f, 0.f, 0.f});
    platform::Tween::Scale(board.get(), {1.f, 1.f, 1.f}, kPopTime).Ease(platform::Ease::OutBack);
}

void SystemFightController::InitParam(platform::GameObject* parent, MainController* menu) {
    pointParent = parent;
    main = menu;
}

void SystemFightController::ShowWindowStage() {
    platform::GameObject* window = platform::Resources::Instantiate("UIMain/windowStage");
    if (!window) return;
    auto* stageWindow = window->GetComponent<WindowStage>();
    // The window gets the menu before it is put on the menu's high layer.
    if (stageWindow) stageWindow->InitParam(main.get());
    if (main) main->SetChildHigh(*window);
}

void SystemFightController::OnclickClose() {
    menu_ui::ButtonSound();
    platform::Destroy(&gameObject());
}
