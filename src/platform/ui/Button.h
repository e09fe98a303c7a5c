#pragma once
// A pressable interface element: it reacts on release over itself (a press that slides off does
// nothing), darkens its graphic while held, and shows the grey look while not interactable.
// Listeners run during step 1 of the frame. A button's object is named after the handler it calls
// (`OnclickStart`, `OnclickBuyBuff(2)`) so that scripts and tests can press it by name.
//
// A listener that calls into a component carries that component as its owner (as scheduled calls
// do) and is skipped once the owner is destroyed, so a button that outlives the screen which
// registered it never calls into freed memory. Only a call that reaches no scene object (a scene
// change from a builder's button) is registered without an owner.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/ScriptClickable.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace platform {

class Graphic;

class Button : public Component, public ScriptClickable {
public:
    bool interactable = true;
    float pressedTint = 0.78f;

    // Runs `listener` on a click while `owner` lives.
    void AddListener(Component& owner, std::function<void()> listener) {
        listeners_.push_back({Ref<Component>(&owner), true, std::move(listener)});
    }
    // Calls `owner.handler()` on a click while `owner` lives.
    template <class T>
        requires std::is_base_of_v<Component, T>
    void AddListener(T& owner, void (T::*handler)()) {
        AddListener(owner, [target = &owner, handler] { (target->*handler)(); });
    }
    // A listener that calls into no scene object.
    void AddListener(std::function<void()> listener) { listeners_.push_back({nullptr, false, std::move(listener)}); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the listeners, as a release over the button does (only while interactable and active).
    bool Click();
    bool ScriptClick() override { return Click(); }

    void SetPressed(bool pressed);
    bool pressed() const { return pressed_; }
    // The graphic that shows the pressed and grey looks (its own object's, by default).
    Ref<Graphic> targetGraphic;

    void Update() override;
    void OnDisable() override { SetPressed(false); }

    // Whether a CanvasGroup above it blocks interaction.
    bool InteractableInHierarchy() const;

private:
    struct Listener {
        Ref<Component> owner;
        bool owned = false;
        std::function<void()> call;
    };
    Graphic* Target() const;
    std::vector<Listener> listeners_;
    mutable Ref<Graphic> ownGraphic_;  // the first graphic on its own object, once found
    bool pressed_ = false;
};

}  // namespace platform
