#pragma once
// The loading scene "Loading", through which every change of scene passes: a title, the progress
// bar (a horizontally filled image over its background, driven by LoadingController) and one of
// the game's tips, picked at random. It stays at least kMinimumTime on screen, long enough to read
// the tip, however fast the next scene loads. Entering it clicks (the button sound), so that every press
// that leaves a screen is heard even though that screen is gone at once.
class LoadingScene {
public:
    static constexpr const char* kName = "Loading";
    static constexpr float kMinimumTime = 1.2f;  // seconds
    static constexpr int kTipCount = 4;  // terms "UIText/Tip_0" … "UIText/Tip_3"

    static void Build();
};
