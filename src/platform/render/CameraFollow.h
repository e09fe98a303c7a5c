#pragma once
// Keeps the camera on its object looking at a target: the first live entry of `targets` (the
// stage points entry 0 at the leader; later entries are fallbacks). It moves its own transform's
// x and y in LateUpdate, after everything has moved in the frame, easing towards the target
// (`smoothTime` seconds to close about two thirds of the gap; 0 snaps), and keeps the camera's
// whole view inside `bounds` when they are set. With no live target it stays where it is.
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace platform {

class Camera;

class CameraFollow : public Component {
public:
    std::vector<Ref<GameObject>> targets;
    Vector2 offset{};          // added to the target's position
    float smoothTime = 0.12f;  // seconds (scaled time); 0: follow exactly
    bool useBounds = false;
    // World rectangle the view is kept inside: x, y are its lower-left corner, w, h its size.
    // When the view is larger than the bounds along an axis, the camera centres on them instead.
    RectF bounds{};

    // Sets (or adds, filling gaps with empty entries) the target at this index.
    void SetTarget(size_t index, GameObject* target);
    GameObject* CurrentTarget() const;
    // Jumps to the target (and into the bounds) at once, as at the start.
    void Snap();

    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    Vector2 Clamped(Vector2 center) const;
};

}  // namespace platform
