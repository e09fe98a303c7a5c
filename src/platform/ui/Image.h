#pragma once
// Shows a piece of art in its rectangle: simply, nine-sliced (panels) or partly filled (bars,
// cooldowns), optionally in the grey "disabled" look.
#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::string sprite;            // art resource path, e.g. "UI/Panel"; empty: a plain colour block
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    float sliceBorder = 48.f;      // canvas units, for Sliced
    bool preserveAspect = false;
    bool flipX = false;
    std::string skin;

    // Sizes the rectangle to the art's own size (its SVG units taken as canvas units).
    void SetNativeSize();
    void Draw(Graphics& g, RectF screenRect, float alpha) override;
};

}  // namespace platform
