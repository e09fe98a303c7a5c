/*
 * Runs a menu panel from setup to closing, where the tab bar is reset before the panel destroys
 * its object.
 */
#include "menus/MenuPanel.h"

#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "platform/scene/GameObject.h"

void MenuPanel::InitParam(platform::Transform*, MainController* menu, int shopPage) {
    main = menu;
    idShop = shopPage;
}

void MenuPanel::OnclickClose() {
    menu_ui::ButtonSound();
    if (resetsTabs && main) main->ResetIndex();
    platform::Destroy(&gameObject());
}
