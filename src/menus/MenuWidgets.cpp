/*
 * Makes the shared pieces of the menu's screens by calling the UI factory and then adjusting the
 * result. Where a helper creates a picture and then calls Place on it, the values given to Place
 * are the ones that count. The new objects hang under the parent passed in, and the returned
 * pointers are for further setup.
 */
#include "menus/MenuWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AudioController.h"

#include <fmt/format.h>

namespace menu_ui {

namespace ui = platform::ui;
using platform::Vector2;

platform::RectTransform* Place(platform::GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object->GetComponent<platform::RectTransform>();
    rect->SetAnchor(anchor, position, size);
    return rect;
}

platform::RectTransform* Place(platform::Component* widget, Vector2 anchor, Vector2 position, Vector2 size) {
    return Place(&widget->gameObject(), anchor, position, size);
}

platform::Image* Picture(platform::Transform& parent, const std::string& name, const std::string& sprite,
                         Vector2 position, Vector2 size) {
    platform::Image* image = ui::MakeImage(parent, name, sprite, position, size);
    image->raycastTarget = false;
    return image;
}

platform::Image* Dim(platform::Transform& parent, float alpha) {
    platform::GameObject* dim = ui::MakeStretch(parent, "Dim");
    auto* image = dim->AddComponent<platform::Image>();
    image->color = platform::Color::Hex(0x0b0812, alpha);
    return image;
}

platform::Image* WindowFrame(platform::Transform& parent, const std::string& name, Vector2 position, Vector2 size) {
    platform::Image* frame = ui::MakeImage(parent, name, "UIMain/WindowFrame", position, size);
    frame->type = platform::ImageType::Sliced;
    frame->sliceBorder = 90.f;
    return frame;
}

void PanelBoard(platform::RectTransform& board) {
    board.SetStretch(30.f, 20.f, 30.f, 10.f);
    // Only x is changed, so the margins above and below stay. This must follow SetStretch, which
    // writes the anchors itself. On a 1080-unit layer the width gives (1080 - 1020) / 2 = 30 at
    // each side, the same as the side margins passed above.
    board.anchorMin.x = board.anchorMax.x = 0.5f;
    board.sizeDelta.x = kPanelBoardWidth;
}

Counter MakeCounter(platform::Transform& parent, const std::string& name, const std::string& iconSprite,
                    Vector2 position, Vector2 size) {
    Counter c;
    platform::Image* box = Picture(parent, name, "UIMain/CounterBar", position, size);
    c.box = &box->gameObject();
    const float icon = size.y * 1.1f;
    c.icon = Picture(box->transform(), "Icon", iconSprite, {}, {icon, icon});
    // For a box 84 high the icon is 92.4 wide and starts 23.1 left of the box, so it ends at 69.3
    // and the text's left margin of 73.9 clears it.
    Place(c.icon, {0.f, 0.5f}, {-icon * 0.25f, 0.f}, {icon, icon});
    c.text = ui::MakeText(box->transform(), "Number", "0", {}, {}, size.y * 0.54f, false);
    c.text->wrap = false;  // a number stays on one line
    auto* rect = c.text->gameObject().GetComponent<platform::RectTransform>();
    // Clear of the "+" button that every counter carries at its right end (about a box height
    // wide, hanging 40 units out), so five digits never run under it.
    rect->SetStretch(icon * 0.8f, 0.f, size.y * 0.75f, 0.f);
    c.text->outline = 4.f;
    return c;
}

void AddPriceTag(platform::Transform& button, int gems, bool centred) {
    constexpr Vector2 kTag{150.f, 64.f};
    // The tag is 64 high and hangs 40 below the button's edge, so 24 units overlap the button.
    // Inside it the gem takes 14 to 66, where the price begins.
    platform::Image* tag = Picture(button, "PriceTag", kPriceTag, {}, kTag);
    if (centred)
        Place(tag, {0.5f, 0.f}, {0.f, -40.f}, kTag);
    else
        Place(tag, {1.f, 0.f}, {10.f, -40.f}, kTag);
    platform::Image* gem = Picture(tag->transform(), "Gem", kGemIcon, {}, {52.f, 52.f});
    Place(gem, {0.f, 0.5f}, {14.f, 0.f}, {52.f, 52.f});
    platform::Text* price = ui::MakeText(tag->transform(), "Price", fmt::format("{}", gems), {}, {}, 44.f, false);
    price->gameObject().GetComponent<platform::RectTransform>()->SetStretch(66.f, 0.f, 10.f, 0.f);
    price->outline = 4.f;
}

void ButtonSound() {
    // The test comes first so that a click does not bring an audio controller into being.
    if (AudioController::HasInstance()) AudioController::Instance()->SoundButtonAll();
}

}  // namespace menu_ui
