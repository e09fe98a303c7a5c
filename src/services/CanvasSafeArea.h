#pragma once
// Keeps an interface panel inside the screen's safe area (clear of notches, rounded corners and
// system bars), on the canvas it sits on, and keeps it there when the screen changes.
//
// Every live CanvasSafeArea is listed in `helpers`, in creation order. Each frame one of them, the
// first active one in the list, watches the screen: on a phone or tablet a changed safe area refits
// the panels of all helpers; on a desktop it only records the window size (a window's safe area is
// the whole window, so the fit cannot change).
//
// The panel is `safeAreaTransform`, a direct child of the canvas; its anchors are set to the safe
// area as fractions of the canvas, which covers the whole screen.
#include "platform/device/Screen.h"
#include "platform/scene/Component.h"

#include <vector>

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

class CanvasSafeArea : public platform::Component {
public:
    struct Resolution {
        int width, height;
        bool operator==(const Resolution&) const = default;
    };

    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::RectTransform> rectTransform;     // the canvas's own rectangle, if it has one
    platform::Ref<platform::RectTransform> safeAreaTransform; // configured; may be absent

    static inline std::vector<CanvasSafeArea*> helpers;
    static inline bool screenChangeVarsInitialized = false;
    static inline platform::ScreenOrientation lastOrientation = platform::ScreenOrientation::Portrait;
    static inline Resolution lastResolution{0, 0};
    static inline platform::PixelRect lastSafeArea{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Sets the panel's anchors to the screen's safe area (nothing when there is no panel). Virtual so
    // that a panel variant can follow its refits.
    virtual void ApplySafeArea();

private:
    static void ForgetScreenWithEngine();
    static void ApplySafeAreaToAll();
    static CanvasSafeArea* Watcher();
};
