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

class GalleryWidgets : public Component {
public:
    void Awake() override;
    void Update() override;
    int presses = 0;

private:
    Ref<Image> bar_, cooldown_;
    Ref<Button> pulsing_;
    Ref<ScrollRect> list_;
    Ref<Text> counter_;
    float time_ = 0.f;
};

}  // namespace platform
