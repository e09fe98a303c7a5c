#pragma once
// One starting hero's portrait in the pre-battle window: the hero walking, in its tier's skin.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class SkeletonGraphic;
}

class HeroAdd : public platform::Component {
public:
    platform::Ref<platform::SkeletonGraphic> skeletonHero;  // configured
    int idHero = -1;

    // "SkeletonHero/" + id in skin "set " + the hero's tier, playing "move_B" looped.
    void SetSkeletonHero(int idHr);
};
