/*
 * Keeps the state that drawing on an SDL renderer shares: two texture caches, a frame counter with
 * its rasterising budget, and a stack of clips. BeginFrame opens a frame, and art and text draws
 * then turn pictures into textures through Upload when their cache has none. Clips narrow as they
 * nest, and the top one decides both SDL's clip rectangle and whether a draw is skipped.
 */
#include "platform/render/SdlGraphics.h"

#include "platform/render/ArtCache.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/SdlPixels.h"
#include "platform/render/TextRenderer.h"
#include "platform/util/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The surface itself: construction, frames and the texture caches, uploads, rectangles and clips.
// Art is drawn in SdlGraphicsArt.cpp, text in SdlGraphicsText.cpp.

namespace platform {

using sdl_pixels::Byte;

// ---- construction -------------------------------------------------------------------------------

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, ArtCache* art, TextRenderer* text)
    : renderer_(renderer), art_(art ? art : &ArtCache::Shared()), text_(text ? text : &TextRenderer::Shared()) {
    // Without a renderer, or when a query fails, the size stays zero and software_ stays false,
    // which turns off exact-size textures and mirrored copies.
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) screenSize_ = {float(w), float(h)};
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlGraphics::~SdlGraphics() { ReleaseTextures(); }

void SdlGraphics::ReleaseTextures() {
    artTextures_.Clear();
    textTextures_.Clear();
    madeSizes_.clear();
}

// The texture keys do not name the cache the art came from, so old textures would be found again
// under the same keys. Text textures do not depend on it and stay.
void SdlGraphics::SetArtCache(ArtCache& art) {
    art_ = &art;
    artTextures_.Clear();
    madeSizes_.clear();
}

void SdlGraphics::BeginFrame() {
    // Settled counts a run by comparing frame numbers, so this must advance once per frame. The
    // purge below runs after it, so sizes seen in the frame just ended survive.
    ++frame_;
    rasterMsThisFrame_ = 0.0;
    // A held frame starts at 1 and so counts as incomplete even if no art is put off; the request
    // lasts for one frame.
    artDeferred_ = holdNext_ ? 1 : 0;
    holdNext_ = false;
    // Sizes seen only in passing (tweens) are forgotten now and then.
    if (sightings_.size() > 4096) std::erase_if(sightings_, [this](const auto& s) { return s.second.lastFrame + 1 < frame_; });
    artTextures_.NextFrame();
    textTextures_.NextFrame();
}

void SdlGraphics::Clear(Color color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer_);
    // Emptied along with SDL's clip so the two agree; a PopClip for an earlier push would now be
    // reported as unmatched.
    clips_.clear();
}

// Textures are ARGB8888, the format of the software renderer's surfaces, so its blits take SDL's
// fast same-format path; accelerated renderers take it natively.
SDL_Texture* SdlGraphics::Upload(const RgbaImage& image, bool* opaque) {
    // Both early returns leave `opaque` as the caller set it.
    if (image.empty()) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!texture) {
        Log::ErrorOnce("sdl-texture", fmt::format("cannot create a {}×{} texture ({}); some pictures are not drawn",
                                                  image.width(), image.height(), SDL_GetError()));
        return nullptr;
    }
    std::vector<uint32_t> words(static_cast<size_t>(image.width()) * image.height());
    const uint8_t* p = image.data();
    uint8_t alphas = 0xff;
    for (auto& w : words) {
        // Built by value, so byte order does not matter: R 0x12, G 0x34, B 0x56, A 0xff gives
        // 0xff123456.
        w = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        // One alpha below 0xff clears a bit for good, so the result is 0xff only when every pixel
        // is opaque.
        alphas &= p[3];
        p += 4;
    }
    if (opaque) *opaque = alphas == 0xff;
    SDL_UpdateTexture(texture, nullptr, words.data(), image.width() * 4);
    // DrawText relies on this mode, while DrawArt sets its own at each draw.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// ---- rectangles and clips -----------------------------------------------------------------------

void SdlGraphics::FillRect(RectF rect, Color color) {
    if (color.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f || clippedAway()) return;
    // Opaque fills need no blending (much cheaper on the software renderer).
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlGraphics::PushClip(RectF rect) {
    // Rounded outwards so partly covered pixels stay visible: x 10.4 with width 5.2 becomes 10 to
    // 16.
    int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    int x1 = static_cast<int>(std::ceil(rect.x + rect.w)), y1 = static_cast<int>(std::ceil(rect.y + rect.h));
    if (!clips_.empty()) {
        // An empty outer clip makes the inner one empty too, so clippedAway need only look at the
        // top.
        const Clip& outer = clips_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // SDL treats an empty clip rectangle as "no clip", so an empty one is tracked here instead.
    Clip clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), x1 <= x0 || y1 <= y0};
    clips_.push_back(clip);
    if (!clip.empty) {
        SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlGraphics::PopClip() {
    if (clips_.empty()) {
        Log::ErrorOnce("clip-underflow", "PopClip without a matching PushClip (ignored)");
        return;
    }
    clips_.pop_back();
    // Under an empty clip no rectangle is needed, since draws are skipped until it is popped.
    if (clips_.empty() || clips_.back().empty) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Already cut to its outer clips when pushed, so it can be restored as it is.
    const Clip& c = clips_.back();
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace platform
