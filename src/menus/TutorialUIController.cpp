#include "menus/TutorialUIController.h"

#include "menus/MainController.h"
#include "menus/SystemHeroController.h"
#include "menus/WindowStage.h"

void TutorialUIController::MainControllerTut(MainController* menu, int step) {
    main = menu;
    id = step;
}

void TutorialUIController::WindowStageTut(WindowStage* stageWindow, int step) {
    window = stageWindow;
    id = step;
}

void TutorialUIController::SystemHeroTut(SystemHeroController* panel, int step) {
    heroPanel = panel;
    id = step;
}
