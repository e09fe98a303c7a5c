#pragma once
// A pressable interface element: it reacts on release over itself (a press that slides off does
// nothing), darkens its graphic while held, and shows the grey look while not interactable.
// Listeners run during step 1 of the frame. A button's object is named after the handler it calls
// (`OnclickStart`, `OnclickBuyBuff(2)`) so that scripts and tests can press it by name.
#include "platform/app/ScriptRunner.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <functional>
#include <vector>

namespace platform {

class Graphic;

class Button : public Component, public ScriptClickable {
public:
    bool interactable = true;
    float pressedTint = 0.78f;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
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
    Graphic* Target() const;
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace platform
