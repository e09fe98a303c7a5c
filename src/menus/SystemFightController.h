#pragma once
// The stage board "UIMain/systemFight": one button per stage (StageController); pressing an open
// stage makes it the run's stage and opens the pre-battle window for it. The board pops in
// (scale 0 → 1 in 0.5 s, OutBack).
//
// No path of the menu opens it: choosing any reached stage here would be a free skip, which the
// pre-battle window sells for a gem. It is kept for a menu that wants it (see docs/ARCHITECTURE.md).
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace platform {
class Transform;
}

class MainController;

class SystemFightController : public platform::Component {
public:
    static constexpr float kPopTime = 0.5f;

    platform::Ref<platform::GameObject> board;        // configured
    platform::Ref<platform::GameObject> pointParent;  // configured
    platform::Ref<MainController> main;               // configured

    void InitParam(platform::GameObject* parent, MainController* menu);
    void ShowWindowStage();
    void OnclickClose();

    void Start() override;
};
