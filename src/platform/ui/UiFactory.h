#pragma once
// Short-hands for building interfaces in code (scene builders and templates): each creates one
// object with its RectTransform and the named widget, under a parent.
#include "platform/math/Vector2.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <type_traits>

namespace platform {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;

namespace ui {

// A root canvas (its own object) drawn in sortingOrder among the others.
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An empty element: a RectTransform centred at `position` in its parent, `size` big.
GameObject* MakeRect(Transform& parent, const std::string& name, Vector2 position, Vector2 size);
// An element that fills its parent, with margins.
GameObject* MakeStretch(Transform& parent, const std::string& name, float margin = 0.f);
Image* MakeImage(Transform& parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size);
Text* MakeText(Transform& parent, const std::string& name, const std::string& termOrText, Vector2 position, Vector2 size,
               float fontSize = 56.f, bool isTerm = true);
// A button named after its handler ("OnclickStart"), with its art and an optional label term. The
// click calls `owner.handler()`, and nothing once the owner is gone (see Button).
template <class T>
    requires std::is_base_of_v<Component, T>
Button* MakeButton(Transform& parent, const std::string& handlerName, const std::string& sprite, Vector2 position,
                   Vector2 size, T& owner, void (T::*handler)(), const std::string& labelTerm = "", float fontSize = 60.f) {
    return MakeButton(parent, handlerName, sprite, position, size, static_cast<Component&>(owner),
                      [target = &owner, handler] { (target->*handler)(); }, labelTerm, fontSize);
}
// The same with any call, run while `owner` lives.
Button* MakeButton(Transform& parent, const std::string& handlerName, const std::string& sprite, Vector2 position,
                   Vector2 size, Component& owner, std::function<void()> onClick, const std::string& labelTerm = "",
                   float fontSize = 60.f);
// A button whose call reaches no scene object (or none yet: add owned listeners later).
Button* MakeButton(Transform& parent, const std::string& handlerName, const std::string& sprite, Vector2 position,
                   Vector2 size, std::function<void()> onClick, const std::string& labelTerm = "", float fontSize = 60.f);

}  // namespace ui
}  // namespace platform
