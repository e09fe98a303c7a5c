#pragma once
// Removes a one-shot effect once its animation has played: from the moment it first becomes
// active, the first completion of any animation of `skeletonAnim` destroys the whole object.
#include "platform/scene/Component.h"

namespace platform {
class SkeletonAnimation;
}

class FinishAnim : public platform::Component {
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnim;  // configured: the animation on the object

    void Start() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};
