#pragma once
// One stage button of the stage board: stages above the highest reached (key_stage) are grey,
// without their number and stars, and cannot be pressed; the highest reached one gets the
// highlight. Pressing an open one makes it the run's stage and opens the pre-battle window.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>

namespace platform {
class Button;
class GameObject;
class Image;
}  // namespace platform

class SystemFightController;

class StageController : public platform::Component {
public:
    static constexpr float kEffY = 95.f;

    // ---- configured ---------------------------------------------------------------------------
    int idStage = 0;
    std::string Eff;  // template of the highlight
    platform::Ref<platform::GameObject> Stars;
    platform::Ref<platform::GameObject> textStage;
    platform::Ref<platform::Image> ImgStage;
    std::array<std::string, 2> spriteStage;  // [0] locked, [1] open
    platform::Ref<SystemFightController> systemFight;

    // ---- set by code --------------------------------------------------------------------------
    int keyStage = 0;
    platform::Ref<platform::Button> btn;

    void SetStage();
    void OnclickMySelf();

    void Start() override;
};
