#pragma once
// Shakes the view of the camera on its object: a bomb, a hard hit. The shake moves only what is
// drawn (Camera::shakeOffset), never the camera's transform, so camera following and everything
// that reads positions are untouched; it runs in unscaled time and fades out over its duration.
// With reduced motion (Accessibility) a shake does nothing at all.
#include "platform/scene/Component.h"

namespace platform {

class CameraShake : public Component {
public:
    // Shakes by up to `amplitude` world units for `seconds`; a stronger shake replaces a weaker one.
    void Shake(float amplitude, float seconds);
    // Shakes the main camera's view (adding a CameraShake to it when it has none). Does nothing
    // without a camera or with reduced motion.
    static void OnMainCamera(float amplitude, float seconds);
    bool shaking() const { return left_ > 0.f; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    float amplitude_ = 0.f, duration_ = 0.f, left_ = 0.f, phase_ = 0.f;
};

}  // namespace platform
