/*
 * Steps a phase through 0 to 1 in unscaled time, turns it into a scale, and restores scale 1 when
 * the component is disabled.
 */
#include "platform/ui/UiPulse.h"

#include "platform/device/Accessibility.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

#include <cmath>

namespace platform {

void UiPulse::Update() {
    if (period <= 0.f) return;
    if (Accessibility::ReducedMotion()) {
        transform().SetLocalScale({1.f, 1.f, 1.f});
        return;
    }
    // With period 1.6, 0.4 s adds 0.25: swing 0.5, scale 1.025 at amount 0.05.
    phase_ = std::fmod(phase_ + Time::unscaledDeltaTime / period, 1.f);
    float swing = 0.5f - 0.5f * std::cos(2.f * Mathf::PI * phase_);  // 0 → 1 → 0
    auto* button = GetComponent<Button>();
    float s = button && button->pressed() ? 1.f : 1.f + amount * swing;
    transform().SetLocalScale({s, s, 1.f});
}

void UiPulse::OnDisable() { transform().SetLocalScale({1.f, 1.f, 1.f}); }

}  // namespace platform
