#pragma once
// Fades and blocks a whole interface subtree at once: its alpha multiplies every element below it;
// with blocksRaycasts false nothing below it takes touches, with interactable false its buttons
// do not react.
#include "platform/scene/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
