#pragma once
// The map power-ups of a stage. For now only the call the win makes: the treasure that rains coins
// when the stage is won does nothing yet.
#include "platform/scene/Component.h"

class EffectMap : public platform::Component {
public:
    // The win's treasure: nothing yet.
    void TreasureWin() {}
};
