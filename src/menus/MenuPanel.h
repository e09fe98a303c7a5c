#pragma once
// The panels and windows the menu opens before their own screens exist (hero roster, missions,
// shop, settings, daily rewards): a titled panel with a close button, so that every tab works.
// Closing resets the tab bar (for the panels of the middle layer) and destroys the panel.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Transform;
}

class MainController;

class MenuPanel : public platform::Component {
public:
    platform::Ref<MainController> main;
    bool resetsTabs = true;  // configured: false for the windows of the high layer
    int idShop = 0;          // the shop's page

    void InitParam(platform::Transform* pointMid, MainController* menu, int shopPage = 0);
    void OnclickClose();
};
