#pragma once
// The lose screen (template "UIGamePlay/systemLose"), for now a plain panel: a title, the kills of
// the stage, and one button that leaves through the loading scene to the menu.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <vector>

class SystemLose : public platform::Component {
public:
    int countEnemiesDie = 0;
    platform::Transform* pointParent = nullptr;
    std::vector<int> listHeroStart;
    platform::Ref<platform::Text> textKill;  // configured

    void InitParam(int countEnemiesDie, platform::Transform* pointParent, std::vector<int> listHeroStart);
    void OnclickBack();
};
