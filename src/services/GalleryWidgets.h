#pragma once
// The gallery's page of interface widgets: buttons in their three looks, a nine-sliced panel, bars
// and a cooldown that fill, a character widget, a scroll list that scrolls itself and outlined
// text in the current language. Shown by the gallery on its last page; everything animates.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace platform

class GalleryWidgets : public platform::Component {
public:
    void Awake() override;
    void Update() override;
    int presses = 0;

private:
    platform::Ref<platform::Image> bar_, cooldown_;
    platform::Ref<platform::Button> pulsing_;
    platform::Ref<platform::ScrollRect> list_;
    platform::Ref<platform::Text> counter_;
    float time_ = 0.f;
};
