/*
 * Builds interface objects in layers: MakeRect creates the object and its RectTransform, MakeImage
 * and MakeText add a widget to that, and the buttons start from an image and may add a label
 * child. Apart from MakeCanvas, which makes a root object, the functions attach what they make to
 * the given parent at once. They return a pointer to it, so a caller can change the defaults
 * afterwards.
 */
#include "platform/ui/UiFactory.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ui {

Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

GameObject* MakeRect(Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    o->AddComponent<RectTransform>()->SetCentered(position, size);
    return o;
}

GameObject* MakeStretch(Transform& parent, const std::string& name, float margin) {
    GameObject* o = GameObject::Create(name, &parent);
    o->AddComponent<RectTransform>()->SetStretch(margin, margin, margin, margin);
    return o;
}

Image* MakeImage(Transform& parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size) {
    GameObject* o = MakeRect(parent, name, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    return image;
}

Text* MakeText(Transform& parent, const std::string& name, const std::string& termOrText, Vector2 position, Vector2 size,
               float fontSize, bool isTerm) {
    GameObject* o = MakeRect(parent, name, position, size);
    auto* text = o->AddComponent<Text>();
    if (isTerm) text->SetTerm(termOrText);
    else text->SetText(termOrText);
    text->fontSize = fontSize;
    // The outline is 8% of the font size, so size 60 gets 4.8 canvas units; changing fontSize
    // later leaves this value as it was.
    text->outline = fontSize * 0.08f;
    return text;
}

namespace {
// Shared by both MakeButton overloads below, which differ just in how the listener is added. The
// Button sits on the image's own object, so a touch that picks the image finds the button there.
Button* MakeBareButton(Transform& parent, const std::string& handlerName, const std::string& sprite, Vector2 position,
                       Vector2 size, const std::string& labelTerm, float fontSize) {
    Image* image = MakeImage(parent, handlerName, sprite, position, size);
    image->type = ImageType::Simple;
    auto* button = image->gameObject().AddComponent<Button>();
    if (!labelTerm.empty()) {
        Text* label = MakeText(image->transform(), "Label", labelTerm, {0.f, 0.f}, size, fontSize);
        // The stretch replaces the centred placement MakeText gave, so the label follows the
        // button's size, less these margins.
        label->gameObject().GetComponent<RectTransform>()->SetStretch(16.f, 8.f, 16.f, 8.f);
    }
    return button;
}
}  // namespace

Button* MakeButton(Transform& parent, const std::string& handlerName, const std::string& sprite, Vector2 position,
                   Vector2 size, Component& owner, std::function<void()> onClick, const std::string& labelTerm,
                   float fontSize) {
    Button* button = MakeBareButton(parent, handlerName, sprite, position, size, labelTerm, fontSize);
    // An empty function adds no listener, so a button can be made first and wired later.
    if (onClick) button->AddListener(owner, std::move(onClick));
    return button;
}

Button* MakeButton(Transform& parent, const std::string& handlerName, const std::string& sprite, Vector2 position,
                   Vector2 size, std::function<void()> onClick, const std::string& labelTerm, float fontSize) {
    Button* button = MakeBareButton(parent, handlerName, sprite, position, size, labelTerm, fontSize);
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

}  // namespace platform::ui
