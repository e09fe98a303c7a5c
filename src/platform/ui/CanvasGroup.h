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

    CanvasGroup() { ++existing_; }
    ~CanvasGroup() override { --existing_; }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;
    // How many exist (not yet freed): with none, no button need look up its parents for one.
    static int existing() { return existing_; }

private:
    static inline int existing_ = 0;
};

}  // namespace platform
