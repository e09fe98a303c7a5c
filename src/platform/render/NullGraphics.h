#pragma once
// The headless Graphics: draws nothing, but answers sizes exactly like the windowed backend
// (text is measured with the real fonts, art sizes come from the SVG files), so layout and hit
// testing behave the same in tests and the simulator. The screen is 1080 × 1920 unless set.
#include "platform/render/Graphics.h"

namespace platform {

class NullGraphics : public Graphics {
public:
    static constexpr Vector2 kDefaultScreen{1080.f, 1920.f};

    Vector2 screenSize() const override { return screenSize_; }
    bool headless() const override { return true; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    void DrawArt(const std::string&, const ArtDraw&) override { ++draws_; }
    void DrawText(const std::string&, RectF, const TextStyle&) override { ++draws_; }
    Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override;
    void FillRect(RectF, Color) override { ++draws_; }
    void PushClip(RectF) override {}
    void PopClip() override {}
    Vector2 ArtSize(const std::string& path) override;

    // How many draw calls were made (tests check that a pass ran without a window).
    int drawCount() const { return draws_; }

private:
    Vector2 screenSize_ = kDefaultScreen;
    int draws_ = 0;
};

}  // namespace platform
