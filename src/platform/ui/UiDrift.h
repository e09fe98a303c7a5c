#pragma once
// Moves an interface element slowly sideways across the whole canvas and round again (a cloud in
// a title sky): `speed` canvas units per second of real time, to the right when positive. Once
// the element is wholly past one edge of the canvas it comes back in from the other, so it works
// at any screen width. Its vertical place is left alone.
#include "platform/scene/Component.h"

namespace platform {

class UiDrift : public Component {
public:
    float speed = 24.f;  // configured: canvas units per second

    void Update() override;
};

}  // namespace platform
