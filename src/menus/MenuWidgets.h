#pragma once
// Small building blocks shared by the menu's screens: placing an element by an anchor, the coin
// and gem counters with their "+" buttons, the gem price tag on paid buttons, and the button click.
#include "platform/math/Vector2.h"

#include <string>

namespace platform {
class Button;
class Component;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace menu_ui {

// The element's RectTransform anchored (and pivoted) at `anchor` of its parent, `position` from
// there, `size` big.
platform::RectTransform* Place(platform::Component* widget, platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size);
platform::RectTransform* Place(platform::GameObject* object, platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size);

// A picture that takes no touches.
platform::Image* Picture(platform::Transform& parent, const std::string& name, const std::string& sprite,
                         platform::Vector2 position, platform::Vector2 size);

// A dark veil over the whole of `parent` that takes the touches meant for what lies below.
platform::Image* Dim(platform::Transform& parent, float alpha = 0.62f);

// The game's window frame (a nine-sliced board), `size` big, centred at `position` of its parent.
platform::Image* WindowFrame(platform::Transform& parent, const std::string& name, platform::Vector2 position,
                             platform::Vector2 size);

// A tab's panel board (the hero, mission, shop and settings panels): the whole height of the menu's
// middle layer with a margin, but never wider than on the reference picture (30 inside each side
// of 1080). On a landscape window the panel stays the column its content is, laid out as on a
// portrait phone, rather than a wide empty frame. Sliding moves its anchored x.
void PanelBoard(platform::RectTransform& board);
inline constexpr float kPanelBoardWidth = 1020.f;

// A counter: a rounded box with the coin or gem icon at its left and the number in it. Returns the
// number's text. The box is `size` big, centred at `position` of its parent.
struct Counter {
    platform::GameObject* box = nullptr;
    platform::Text* text = nullptr;
    platform::Image* icon = nullptr;
};
Counter MakeCounter(platform::Transform& parent, const std::string& name, const std::string& iconSprite,
                    platform::Vector2 position, platform::Vector2 size);

// The gem price of a paid button, drawn as a tag hanging from the button's bottom edge (at its
// right corner, or centred): a gem and the number.
void AddPriceTag(platform::Transform& button, int gems, bool centred = false);

// The button sound, when the audio controller exists.
void ButtonSound();

inline constexpr const char* kCoinIcon = "UI/CoinIcon";
inline constexpr const char* kGemIcon = "UI/GemIcon";
inline constexpr const char* kAddButton = "UIMain/ButtonAdd";
inline constexpr const char* kPanel = "UI/Panel";
inline constexpr const char* kButton = "UI/Button";
inline constexpr const char* kPriceTag = "UIMain/PriceTag";

}  // namespace menu_ui
