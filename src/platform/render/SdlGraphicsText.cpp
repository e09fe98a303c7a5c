/*
 * Draws text by looking up a finished block under a key made of whatever changes its pixels,
 * rendering and uploading it only when the cache has none. Position, opacity and, where the style
 * allows, colour are applied at draw time, so moving or fading text reuses its texture.
 */
#include "platform/render/SdlGraphics.h"

#include "platform/render/RgbaImage.h"
#include "platform/render/SdlPixels.h"
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <iterator>

// Text: a block per (text, style, wrap width) rendered once and kept as a texture.

namespace platform {

using sdl_pixels::Byte;

namespace {

unsigned ColorKey(Color c) { return (Byte(c.r) << 24) | (Byte(c.g) << 16) | (Byte(c.b) << 8) | Byte(c.a); }
}  // namespace

// ---- text -----------------------------------------------------------------------------------------

void SdlGraphics::DrawText(const std::string& utf8, RectF box, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.f || style.size < 1.f || clippedAway()) return;
    bool wrap = style.wrap && box.w > 0.f;
    // Floored, so boxes 200.2 and 200.7 wide share one block wrapped at 200.
    int wrapWidth = wrap ? static_cast<int>(std::floor(box.w)) : 0;
    bool tinted = TextRenderer::TintedByBackend(style);
    textKey_.clear();
    // Vertical alignment is left out because it only moves the block. Tinted text has colour 0
    // here, so all its colours share a texture; otherwise alpha is forced to 0xff, so a fade keeps
    // its key.
    fmt::format_to(std::back_inserter(textKey_), "{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", utf8, std::lround(style.size),
                   style.bold ? 1 : 0, HorizontalFactor(style.align), wrapWidth, style.outline,
                   ColorKey(style.outlineColor), style.shadow ? 1 : 0, tinted ? 0u : ColorKey(style.color) | 0xff,
                   wrap ? 1 : 0);
    const std::string& key = textKey_;
    SDL_Texture* texture = textTextures_.Find(key);
    if (!texture) {
        RgbaImage block = text_->Render(utf8, style, static_cast<float>(wrapWidth));
        ++stats_.textUploads;
        texture = textTextures_.Insert(key, Upload(block), block.byteSize());
        if (!texture) return;
    }
    int tw = 0, th = 0;
    // A cached texture comes without its picture, so the size is read back from it.
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    int pad = TextRenderer::Padding(style);
    // The margin is left out of the alignment: a texture 120 wide with pad 4 has 112 of content,
    // and in a box of 200 at factor 0.5 it starts at 44 - 4 = 40.
    float contentW = static_cast<float>(tw - 2 * pad), contentH = static_cast<float>(th - 2 * pad);
    // Whole pixels: the block was rendered for exactly this size, so it stays sharp.
    float x = std::round(box.x + (box.w - contentW) * HorizontalFactor(style.align)) - pad;
    float y = std::round(box.y + (box.h - contentH) * VerticalFactor(style.align)) - pad;
    if (tinted) SDL_SetTextureColorMod(texture, Byte(style.color.r), Byte(style.color.g), Byte(style.color.b));
    else SDL_SetTextureColorMod(texture, 255, 255, 255);
    // Modulation stays on the texture between draws, so it is set each time.
    SDL_SetTextureAlphaMod(texture, Byte(style.color.a));
    SDL_FRect dst{x, y, static_cast<float>(tw), static_cast<float>(th)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

Vector2 SdlGraphics::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    return text_->Measure(utf8, style, maxWidth);
}

}  // namespace platform
