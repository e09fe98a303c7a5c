#pragma once
// Base of the desktop services' in-game panels (test-store confirmation, house advert, rating
// dialog, alert). Each panel is its own canvas drawn above every screen of the game and kept
// across scene loads; its first child is a dim stretched to the canvas's edges, so it covers the
// whole window at every shape and takes every touch meant for the screens below. Buttons are
// named after their handlers (`OnclickConfirmPurchase`) so scripts and tests press them by name.
//
// A panel's outcome callback runs once, when the player chooses, and the panel closes itself
// first: the callback may open the next panel.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace platform {

class Button;
class GameObject;
class Text;
class Transform;

class ServicePanel : public Component {
public:
    // Panels draw above every screen; alerts above the other panels.
    static constexpr int kPanelOrder = 1000;
    static constexpr int kAlertOrder = 1100;

    // Destroys the panel's canvas (no outcome is reported).
    void Close();
    bool closed() const { return closed_; }

protected:
    // Creates the overlay canvas with its dim and a P on it.
    template <class P> static P* OpenOverlay(const std::string& name, int sortingOrder, Color dim) {
        GameObject* canvas = MakeOverlayCanvas(name, sortingOrder, dim);
        return canvas->AddComponent<P>();
    }
    // The dim that covers the canvas: the parent of the panel's content.
    Transform& Content();
    // A rounded window centred on the dim, `size` in canvas units.
    Transform& MakeWindow(Vector2 size);
    Text* AddText(Transform& parent, const std::string& name, const std::string& term, Vector2 position, Vector2 size,
                  float fontSize);
    // A button that calls `handler` on this panel while it is open.
    template <class P>
    Button* AddButton(Transform& parent, const std::string& handlerName, Vector2 position, Vector2 size, void (P::*handler)(),
                      const std::string& labelTerm, float fontSize = 56.f) {
        return AddButtonCalling(parent, handlerName, position, size, [self = static_cast<P*>(this), handler] { (self->*handler)(); },
                                labelTerm, fontSize);
    }

private:
    static GameObject* MakeOverlayCanvas(const std::string& name, int sortingOrder, Color dim);
    Button* AddButtonCalling(Transform& parent, const std::string& handlerName, Vector2 position, Vector2 size,
                             std::function<void()> call, const std::string& labelTerm, float fontSize);
    bool closed_ = false;
};

}  // namespace platform
