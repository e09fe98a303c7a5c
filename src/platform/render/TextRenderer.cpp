/*
 * Breaks UTF-8 text into measured lines and paints them, with an optional outline and shadow, into
 * an RGBA image through SDL_ttf. Layout and Render take their faces from Font, a cache that owns
 * every TTF_Font and closes the least recently used one when full, so a returned pointer is good
 * only until later requests push it out. Once the library or the regular face fails to load, Font
 * keeps returning null: Layout then estimates widths and Render returns an empty image.
 */
#include "platform/render/TextRenderer.h"

#include "platform/util/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Rounds to whole pixels, so 23.6 becomes 24. A size that rounds to 0 or below gives 0, for which
// Font returns null.
int PixelSize(const TextStyle& style) { return std::clamp(static_cast<int>(std::lround(style.size)), 0, 1024); }

// Bytes of the UTF-8 sequence that starts with this byte (1 for stray continuation bytes, so a
// malformed string still advances).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// Counts lead bytes, so a two-byte letter counts once. A sequence cut off at the end may step past
// the size, which simply ends the loop.
size_t CodepointCount(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += SequenceLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// Six percent of the text size but at least 2 pixels: size 20 rounds to 1 and gives 2, size 50
// gives 3.
int ShadowOffset(const TextStyle& style) { return style.shadow ? std::max(2, static_cast<int>(std::lround(style.size * 0.06f))) : 0; }

RgbaImage FromSurface(SDL_Surface* surface) {
    // The fixed format makes the shifts below hold whatever format the surface came in. The caller
    // still owns and frees `surface`; only the converted copy is freed here.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    RgbaImage out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found before the cast to
        // 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            out.Set(x, y, {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                           static_cast<uint8_t>(p >> 24)});
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    // TTF_Quit is left to process exit: other renderers of the process may still use the library.
}

TextRenderer& TextRenderer::Shared() {
    static TextRenderer shared;
    return shared;
}

// Tries a real face, so the first call may start SDL_ttf, and the face stays in the cache.
bool TextRenderer::available() { return Font(false, 16, 0) != nullptr; }

TTF_Font* TextRenderer::Font(bool bold, int pixels, int outline) {
    if (failed_ || pixels <= 0) return nullptr;
    if (!ttfReady_) {
        // The library may already have been started elsewhere in the process, so it is initialised
        // only when needed.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            failed_ = true;
            Log::ErrorOnce("ttf-init", fmt::format("cannot start SDL_ttf ({}); text is estimated and not drawn", TTF_GetError()));
            return nullptr;
        }
        ttfReady_ = true;
    }
    // Pixels sit from bit 20 up, the outline from bit 1, bold in bit 0: bold at 24 pixels with
    // outline 2 gives 25165824 + 4 + 1 = 25165829.
    long long key = (static_cast<long long>(pixels) << 20) | (static_cast<long long>(outline) << 1) | (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // Least recently used goes first: a caller holding this font (Render asks for the plain
        // face, then for its outline) must not see it closed by the next request.
        order_.remove(key);
        order_.push_back(key);
        return it->second;
    }
    const char* file = bold ? kBoldFont : kRegularFont;
    TTF_Font* font = TTF_OpenFont(file, pixels);
    if (!font) {
        // The recursion ends after one step because bold is now false, and the face is stored
        // under the regular key. Only a missing regular face sets failed_.
        if (bold) return Font(false, pixels, outline);  // the regular face is better than nothing
        failed_ = true;
        Log::ErrorOnce("ttf-font", fmt::format("cannot open the font {} ({}); install fonts-dejavu-core. Text is "
                                               "estimated and not drawn", file, TTF_GetError()));
        return nullptr;
    }
    // The outline is a setting of the font object itself, which is why each outline width needs
    // its own cache entry.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // fonts_ and order_ must hold the same keys. The front key is still needed to close and erase
    // the font, so it is popped last.
    if (fonts_.size() >= kMaxFonts) {
        TTF_CloseFont(fonts_[order_.front()]);
        fonts_.erase(order_.front());
        order_.pop_front();
    }
    fonts_.emplace(key, font);
    order_.push_back(key);
    return font;
}

float TextRenderer::LineWidth(TTF_Font* font, const std::string& text, int pixels) {
    if (text.empty()) return 0.f;
    // Without a font each code point counts as 0.55 of the pixel size: ten letters at 20 pixels
    // make 110.
    if (!font) return 0.55f * static_cast<float>(pixels) * static_cast<float>(CodepointCount(text));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

TextLayout TextRenderer::Layout(const std::string& utf8, const TextStyle& style, float maxWidth) {
    TextLayout layout;
    int pixels = PixelSize(style);
    TTF_Font* font = Font(style.bold, pixels, 0);
    layout.lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : std::ceil(pixels * 1.17f);
    bool wrap = style.wrap && maxWidth > 0.f;
    auto width = [&](const std::string& s) { return LineWidth(font, s, pixels); };
    auto push = [&](std::string line) {
        float w = width(line);
        layout.width = std::max(layout.width, w);
        layout.lineWidths.push_back(w);
        layout.lines.push_back(std::move(line));
    };

    size_t start = 0;
    // The `<=` gives even an empty text one line, and "a\n" a second, empty one.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string paragraph = utf8.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (!wrap) {
            push(paragraph);
        } else {
            std::string current;
            size_t pos = 0;
            // Words are added while the line fits: with maxWidth 100, a word that would bring an
            // 80-pixel line to 120 starts the next line. Doubled spaces inside a line survive as
            // empty words, while spaces at the start of a line are dropped.
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(pos, space - pos);
                pos = space + 1;
                std::string candidate = current.empty() ? word : current + " " + word;
                if (width(candidate) <= maxWidth || (current.empty() && word.empty())) {
                    current = std::move(candidate);
                    continue;
                }
                if (!current.empty()) push(std::move(current));
                current.clear();
                // A word wider than the box is split between letters.
                while (width(word) > maxWidth) {
                    size_t cut = 0, next = 0;
                    while (next < word.size()) {
                        size_t len = SequenceLength(static_cast<unsigned char>(word[next]));
                        // `cut > 0` lets the first letter through however wide it is, so each
                        // piece takes at least one letter and the loop always moves on.
                        if (cut > 0 && width(word.substr(0, next + len)) > maxWidth) break;
                        next += len;
                        cut = next;
                    }
                    // One letter wider than the box is left. It stays as the current line; pushing
                    // it here would leave an empty line behind it.
                    if (cut >= word.size()) break;
                    push(word.substr(0, cut));
                    word.erase(0, cut);
                }
                current = std::move(word);
            }
            push(std::move(current));
        }
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return layout;
}

Vector2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style, float maxWidth) {
    // Layout would give an empty text the height of one line, so it is answered here. The size
    // excludes the Padding that Render adds.
    if (utf8.empty()) return {};
    TextLayout layout = Layout(utf8, style, maxWidth);
    return {layout.width, layout.height()};
}

int TextRenderer::Padding(const TextStyle& style) {
    // Rounded up here but to the nearest in Render, so the margin is never thinner than the
    // outline: 1.4 reserves 2 pixels and draws 1.
    return static_cast<int>(std::ceil(std::max(0.f, style.outline))) + ShadowOffset(style);
}

RgbaImage TextRenderer::Render(const std::string& utf8, const TextStyle& style, float maxWidth) {
    int pixels = PixelSize(style);
    TTF_Font* font = Font(style.bold, pixels, 0);
    if (!font || utf8.empty()) return {};
    TextLayout layout = Layout(utf8, style, maxWidth);
    int outline = static_cast<int>(std::lround(std::max(0.f, style.outline)));
    // Layout has just asked for the plain face again, making it the newest in the cache, so this
    // request does not close `font` as long as the cache holds at least two.
    TTF_Font* outlineFont = outline > 0 ? Font(style.bold, pixels, outline) : nullptr;
    int pad = Padding(style);
    int shadow = ShadowOffset(style);
    RgbaImage block(static_cast<int>(std::ceil(layout.width)) + 2 * pad,
                    static_cast<int>(std::ceil(layout.height())) + 2 * pad);
    if (block.empty()) return block;
    ++renderCount_;

    // The share of a line's spare width that goes to its left: a 60-pixel line in a 100-pixel
    // layout starts 20 pixels in at a factor of 0.5.
    float factor = HorizontalFactor(style.align);
    bool tintHere = !TintedByBackend(style);
    // The letters stay white when the backend tints them. In neither case is style.color.a blended
    // in here.
    Color fill = tintHere ? Color{style.color.r, style.color.g, style.color.b, 1.f} : Color::white();
    std::vector<RgbaImage> glyphs, outlines;
    for (const auto& line : layout.lines) {
        RgbaImage img, ring;
        if (!line.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                img = FromSurface(s);
                SDL_FreeSurface(s);
            }
            if (outlineFont)
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                    ring = FromSurface(s);
                    SDL_FreeSurface(s);
                }
        }
        // Pushed even when empty, so that index i means the same line in glyphs, outlines and
        // layout.lines.
        glyphs.push_back(std::move(img));
        outlines.push_back(std::move(ring));
    }
    // Painter's order over all lines: shadow, then outline, then the letters.
    auto lineX = [&](size_t i) { return pad + static_cast<int>(std::lround((layout.width - layout.lineWidths[i]) * factor)); };
    auto lineY = [&](size_t i) { return pad + static_cast<int>(std::lround(layout.lineHeight * static_cast<float>(i))); };
    if (shadow > 0) {
        Color shade{0.f, 0.f, 0.f, 0.55f};
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const RgbaImage& src = outlines[i].empty() ? glyphs[i] : outlines[i];
            // The outlined picture is larger than the plain one by the outline on each side, so it
            // moves back by that much to stay centred on its letters.
            int o = outlines[i].empty() ? 0 : outline;
            block.BlendOver(src, lineX(i) - o + shadow, lineY(i) - o + shadow, shade);
        }
    }
    for (size_t i = 0; i < outlines.size(); ++i)
        if (!outlines[i].empty()) block.BlendOver(outlines[i], lineX(i) - outline, lineY(i) - outline, style.outlineColor);
    for (size_t i = 0; i < glyphs.size(); ++i) block.BlendOver(glyphs[i], lineX(i), lineY(i), fill);
    return block;
}

}  // namespace platform
