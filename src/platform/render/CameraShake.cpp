/*
 * Shake stores a strength and a duration, and LateUpdate turns them into a camera offset that
 * shrinks linearly to zero.
 */
#include "platform/render/CameraShake.h"

#include "platform/device/Accessibility.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace platform {

void CameraShake::Shake(float amplitude, float seconds) {
    if (Accessibility::ReducedMotion() || amplitude <= 0.f || seconds <= 0.f) return;
    // What is left of the running shake: 0.4 units over 0.5 s with 0.25 s left counts as 0.2, so a
    // new shake of 0.3 replaces it and one of 0.1 is ignored.
    float now = duration_ > 0.f ? amplitude_ * left_ / duration_ : 0.f;
    if (amplitude < now) return;
    amplitude_ = amplitude;
    duration_ = left_ = seconds;
}

void CameraShake::OnMainCamera(float amplitude, float seconds) {
    if (Accessibility::ReducedMotion()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    auto* shake = camera->GetComponent<CameraShake>();
    if (!shake) shake = camera->gameObject().AddComponent<CameraShake>();
    shake->Shake(amplitude, seconds);
}

void CameraShake::LateUpdate() {
    auto* camera = GetComponent<Camera>();
    if (!camera) return;
    // Turned on while a shake runs: it stops at once.
    if (left_ <= 0.f || Accessibility::ReducedMotion()) {
        left_ = 0.f;
        camera->shakeOffset = {};
        return;
    }
    left_ = std::max(0.f, left_ - Time::unscaledDeltaTime);
    phase_ += Time::unscaledDeltaTime;
    // duration_ cannot be zero here, because left_ becomes positive only together with it in
    // Shake.
    float strength = amplitude_ * left_ / duration_;
    // Two unrelated frequencies per axis: a rattle, not a circle.
    camera->shakeOffset = {strength * std::sin(phase_ * 71.f) * std::cos(phase_ * 23.f),
                           strength * std::sin(phase_ * 53.f + 1.3f) * std::cos(phase_ * 31.f)};
}

void CameraShake::OnDisable() {
    // Clears the offset here, or the view would stay shifted by the last one written.
    if (auto* camera = GetComponent<Camera>()) camera->shakeOffset = {};
    left_ = 0.f;
}

}  // namespace platform
