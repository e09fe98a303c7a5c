#pragma once
// The menu's tutorial hand, for now only a pointing hand placed on the button to press (the hero
// tab, the hero panel's awakening button, the fight tab, the pre-battle window's continue and battle buttons). It takes no touches,
// so the button under it is pressed as usual.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class MainController;
class SystemHeroController;
class WindowStage;

class TutorialUIController : public platform::Component {
public:
    platform::Ref<MainController> main;
    platform::Ref<WindowStage> window;
    platform::Ref<SystemHeroController> heroPanel;
    int id = 0;  // which step of the tutorial this hand shows

    void MainControllerTut(MainController* menu, int step);
    void WindowStageTut(WindowStage* stageWindow, int step);
    void SystemHeroTut(SystemHeroController* panel, int step);
};
