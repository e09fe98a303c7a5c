#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

Graphic* Button::Target() const {
    if (targetGraphic) return targetGraphic.get();
    // The object's first graphic, looked up again only once the one found is gone (the grey look
    // is refreshed every frame, and a lookup is a cast per component).
    if (!ownGraphic_) ownGraphic_ = GetComponent<Graphic>();
    return ownGraphic_.get();
}

bool Button::InteractableInHierarchy() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (CanvasGroup::existing() == 0) return true;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    return true;
}

bool Button::Click() {
    if (!InteractableInHierarchy()) return false;
    auto listeners = listeners_;  // a listener may change the list (or destroy the button)
    for (auto& l : listeners)
        if (!l.owned || l.owner) l.call();  // an owner may also go in an earlier listener
    return true;
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (Graphic* g = Target()) g->pressTint = pressed ? pressedTint : 1.f;
}

void Button::Update() {
    if (Graphic* g = Target()) g->grey = !InteractableInHierarchy();
}

}  // namespace platform
