#pragma once
// The interface's event system and drawing: finds the topmost element that takes touches under a
// finger (for Gestures' touch-down and for buttons), presses and releases buttons, drags scroll
// views, and draws every canvas after the world. Created by the first Canvas. The canvases are
// kept in a list as they are enabled and disabled (OnComponentEnabled); a frame walks only their
// trees.
#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/EngineModule.h"
#include "platform/scene/Object.h"

#include <vector>

namespace platform {

class Button;
class Canvas;
class Component;
class ScrollRect;
class GameObject;

class UiModule : public EngineModule {
public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;

    void OnComponentEnabled(Component& component, bool enabled) override;

    // The topmost element that takes touches at a reference point (1080 × 1920, y down), or nullptr.
    GameObject* Pick(Vector2 reference) const;
    // Draws every canvas; called by the renderer after the world (and by tests on a recording backend).
    void Draw(Graphics& g) const;

    // Live canvases in drawing order.
    std::vector<Canvas*> Canvases() const;

    static constexpr float kDragCancelsPress = 30.f;  // reference pixels

    // The button with keyboard focus (see UiFocus, which keeps it); its ring is drawn over every canvas.
    Ref<Button> focused;
    static constexpr float kRingWidth = 9.f;  // reference pixels, the bright band
    static constexpr float kRingGap = 6.f;    // between the button and the ring

private:
    // The canvases in play, in drawing order, into `out` (reused).
    void Ordered(std::vector<Canvas*>& out) const;
    void OnTouchDown(Vector2 p, GameObject* picked);
    void OnTouchMove(Vector2 p);
    void OnTouchUp(Vector2 p);
    void DrawFocusRing(Graphics& g) const;

    std::vector<int> subscriptions_;
    int overlayPass_ = 0;
    Ref<Button> pressed_;
    Ref<ScrollRect> scrolling_;
    Vector2 downAt_{};
    std::vector<Canvas*> canvases_;             // in play, in the order they were enabled
    mutable std::vector<Canvas*> drawOrder_;    // per frame, reused
};

}  // namespace platform
