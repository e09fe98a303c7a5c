#pragma once
// The player's comfort choices that the engine's own pieces honour, so every screen follows them
// without asking:
// - reduced motion: no camera shake (CameraShake), interface slides and fades (UiTween on interface elements) take half as long, breathing buttons (UiPulse) and
//   drifting clouds (UiDrift) hold still. World tweens (characters, projectiles) keep their
//   timing: the stage's rules never depend on this choice.
// - text scale: interface text (Text) is drawn this much larger, shrinking back towards its
//   normal size where the larger text would not fit its box.
// Process-wide, like the settings they come from; main thread only.
namespace platform {

class Accessibility {
public:
    static void SetReducedMotion(bool reduced);
    static bool ReducedMotion();
    // The factor interface tweens' durations are multiplied by (1, or kReducedTweens).
    static float InterfaceTweenFactor();
    static constexpr float kReducedTweens = 0.5f;

    // Clamped to 1 … kMaxTextScale.
    static void SetTextScale(float scale);
    static float TextScale();
    static constexpr float kLargeText = 1.3f;
    static constexpr float kMaxTextScale = 1.6f;
};

}  // namespace platform
