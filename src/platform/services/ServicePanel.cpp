/*
 * Supplies the shared frame of the service panels: an overlay canvas that survives scene loads, a
 * dim over it, and a window with its texts and buttons. OpenOverlay puts the panel component on
 * the canvas object itself, so Close removes the whole panel by destroying its own game object.
 */
#include "platform/services/ServicePanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform {

GameObject* ServicePanel::MakeOverlayCanvas(const std::string& name, int sortingOrder, Color dim) {
    Canvas* canvas = ui::MakeCanvas(name, sortingOrder);
    DontDestroyOnLoad(&canvas->gameObject());
    GameObject* cover = ui::MakeStretch(canvas->transform(), "Dim");
    cover->AddComponent<Image>()->color = dim;
    return &canvas->gameObject();
}

// Relies on the dim being the canvas's first child, as MakeOverlayCanvas makes it.
Transform& ServicePanel::Content() { return *transform().GetChild(0); }

Transform& ServicePanel::MakeWindow(Vector2 size) {
    Image* window = ui::MakeImage(Content(), "Window", "UI/Panel", {0.f, 0.f}, size);
    window->type = ImageType::Sliced;
    return window->transform();
}

Text* ServicePanel::AddText(Transform& parent, const std::string& name, const std::string& term, Vector2 position,
                            Vector2 size, float fontSize) {
    // An empty term turns the last flag off; the caller then sets the text itself.
    return ui::MakeText(parent, name, term, position, size, fontSize, !term.empty());
}

Button* ServicePanel::AddButtonCalling(Transform& parent, const std::string& handlerName, Vector2 position, Vector2 size,
                                       std::function<void()> call, const std::string& labelTerm, float fontSize) {
    return ui::MakeButton(parent, handlerName, "UI/Button", position, size, *this,
                          [this, call = std::move(call)] {
                              // A press that arrives after Close does nothing, so a second choice
                              // cannot run a handler.
                              if (!closed_) call();
                          },
                          labelTerm, fontSize);
}

void ServicePanel::Close() {
    if (closed_) return;
    closed_ = true;
    Destroy(&gameObject());
}

}  // namespace platform
