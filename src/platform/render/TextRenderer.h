#pragma once
// Text with SDL_ttf and DejaVu Sans (Debian's fonts-dejavu-core, which has the Vietnamese
// letters): line breaking at a box width, measuring, and rendering a block of lines into
// straight-alpha pixels with an outline or a drop shadow. Needs no window: TTF works without a
// video subsystem, so the headless backend measures text exactly like the windowed one.
//
// Sizes are pixels: TextStyle::size is the font's em height, rounded to whole pixels. When the
// font files cannot be opened, measuring falls back to an estimate and rendering gives nothing
// (both logged once), so a broken install still runs.
#include "platform/render/Graphics.h"
#include "platform/render/RgbaImage.h"

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    float width = 0.f;       // the widest line
    float lineHeight = 0.f;  // distance from one line to the next
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    static TextRenderer& Shared();
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // False when the fonts could not be opened (measuring estimates, rendering draws nothing).
    bool available();

    // Breaks the text into lines: at "\n" always, and (with style.wrap and maxWidth > 0) between
    // words so that no line is wider than maxWidth; a single word wider than that is split
    // between letters.
    TextLayout Layout(const std::string& utf8, const TextStyle& style, float maxWidth);
    Vector2 Measure(const std::string& utf8, const TextStyle& style, float maxWidth);

    // The laid-out block as a picture: the lines aligned left, centre or right within the widest
    // one (by style.align), with `Padding(style)` extra pixels on every side for the outline and
    // shadow. The fill colour's alpha is not applied (the backend fades the whole block); without
    // outline and shadow the text is white for the backend to tint.
    RgbaImage Render(const std::string& utf8, const TextStyle& style, float maxWidth);
    static int Padding(const TextStyle& style);
    static bool TintedByBackend(const TextStyle& style) { return style.outline <= 0.f && !style.shadow; }

    int renderCount() const { return renderCount_; }

private:
    TTF_Font* Font(bool bold, int pixels, int outline);
    float LineWidth(TTF_Font* font, const std::string& text, int pixels);

    std::unordered_map<long long, TTF_Font*> fonts_;
    std::list<long long> order_;  // least recently used first, for closing fonts when too many are open
    bool ttfReady_ = false;
    bool failed_ = false;
    int renderCount_ = 0;
    static constexpr size_t kMaxFonts = 24;
};

}  // namespace platform
