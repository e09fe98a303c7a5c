#pragma once
// Fits the stage's camera and its controls to the screen, and again whenever the screen's size or
// safe area changes (a window may change size), for a few frames until the layout has settled:
//
//   - the camera shows 23 units of height (Camera::kPortraitSize), or less on a screen so wide
//     that more would show the field from wall to wall and past it: its view is never wider than
//     the field plus a strip of wall on either side (kWallShown);
//   - the camera follows the leader within limits that keep every wall in sight when the chain
//     is near it: a strip of kWallShown units of the wall shows at the screen's left, right and
//     bottom edges, and below the HUD's bar at the top (the view may reach past the map's top
//     edge there, where the map's "beyond" strip lies under the HUD);
//   - the arrow pad sits in the lower right corner of the safe area, clear of that wall strip by
//     kPadMargin, so it never covers a wall the chain must see.
//
// It also puts the camera on the leader at once when the chain is first built, so the first
// frame of the stage already looks where the chain is, and holds that frame back (the chain's
// heroes are drawn from the next one). Where the starting chain, laid out above its leader, is
// longer than the view below the HUD is high (a landscape screen), the camera looks higher, as
// far as the leader stays in sight, until the leader first moves; then it eases back onto it.
// Meanwhile the opening Ready board moves beside the chain where its own place (below the leader)
// would cover a hero (a long chain starts low, its tail above), narrower and taller where the
// room beside is narrower than the board, so the player sees the whole chain and where it goes.
#include "platform/device/Screen.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
class CameraFollow;
class RectTransform;
}  // namespace platform

class SwipeHeroes;

class StageView : public platform::Component {
public:
    static constexpr float kWallShown = 0.75f;  // world units of wall kept in sight at each edge
    static constexpr float kPadMargin = 40.f;   // canvas units between the pad and that strip
    static constexpr float kHeroAbove = 0.8f;   // world units a hero's picture reaches above its place
    static constexpr float kReadyGap = 20.f;    // canvas units between the chain and the Ready board
    static constexpr float kReadySeeThrough = 0.55f;  // the board's alpha where it must cover heroes

    platform::Ref<platform::Camera> camera;          // configured
    platform::Ref<platform::CameraFollow> follow;    // configured
    platform::Ref<platform::RectTransform> hudBar;   // configured: the HUD's top bar
    platform::Ref<platform::RectTransform> arrowPad; // configured: anchored at the lower right
    platform::Ref<SwipeHeroes> chain;                // configured
    platform::Ref<platform::RectTransform> readyBoard; // configured: the HUD's Ready board

    void Awake() override;
    void Update() override;

    // The camera's half height for a screen of this shape.
    static float OrthographicSize(platform::Vector2 screen);
    // Fits camera, limits and pad to the screen being drawn now.
    void Fit();

private:
    // Frames to keep refitting after a change: the safe-area panels that the HUD bar hangs from
    // take their new anchors during the frame after the screen changed.
    static constexpr int kSettleFrames = 10;

    // How far above its leader the camera looks for the starting chain to show whole.
    float StartLook() const;
    void EndStartLook();
    void PlaceReadyBoard();

    bool snapped_ = false;
    bool startLook_ = false;             // the camera looks above the leader, who has not moved yet
    platform::Vector2 leaderStart_{};
    float hudBelowTop_ = 0.f;            // world units
    platform::Vector2 readyAt_{};        // the Ready board's own place (anchored position)
    float readyAlpha_ = 1.f;             // and its own alpha
    bool readyPlaced_ = false;
    int refitFrames_ = kSettleFrames;
    platform::Vector2 fittedScreen_{};
    platform::PixelRect fittedSafeArea_{};
};
