#pragma once
// The pause screen (template "UIGamePlay/systemPause"), for now a plain panel: a title and a
// continue button that resumes the stage through the HUD.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class UIGamePlay;

class SystemPause : public platform::Component {
public:
    platform::Ref<UIGamePlay> _UIGamePlay;  // set by the HUD

    void OnclickContinue();
};
