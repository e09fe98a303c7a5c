#pragma once
// Keeps a tutorial panel's board where it hides nothing of its step: the walk takes the chain down
// the left of the field, along a row low down and up towards the training dummy, so each panel
// knows beforehand which part of the screen its step leaves free. A tall screen (portrait) has
// room above and below the chain; a wide one (landscape, where the camera follows the leader up
// and down) has room beside it. The board is placed again whenever the panel's shape changes.
//
// Positions are canvas units inside the panel, which fills the HUD's safe area.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class RectTransform;
}

class TutorialBoard : public platform::Component {
public:
    enum class Place {
        High,   // above the middle of the screen
        Low,    // on the bottom edge
        Left,   // on the left edge, halfway up
        Right,  // on the right edge, halfway up
    };

    static constexpr float kHighY = 300.f;      // the board's centre above the panel's centre
    static constexpr float kLowMargin = 110.f;  // under the board: room for the hand on its button
    static constexpr float kSideMargin = 30.f;

    Place tall = Place::High;                       // configured: on a portrait screen
    Place wide = Place::Right;                      // configured: on a screen with room beside
    platform::Ref<platform::RectTransform> board;   // configured

    // Whether a panel of this size puts its board beside the chain (a landscape screen).
    static bool IsWide(platform::Vector2 panel) { return panel.x >= panel.y; }

    void OnEnable() override { Fit(); }  // placed before the panel is first drawn
    void Update() override { Fit(); }

private:
    void Fit();
    platform::Vector2 fitted_{};
};
