#pragma once
// The win screen (template "UIGamePlay/systemWin"), for now a plain panel: a title and one button
// that leaves through the loading scene to the menu.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class SystemWin : public platform::Component {
public:
    platform::Ref<platform::GameObject> pointMid;  // set by the HUD: parent of the stage's screens

    void OnclickNext();
};
