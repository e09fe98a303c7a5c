#include "platform/render/SdlGraphics.h"

#include <chrono>

#include "platform/render/ArtCache.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/TextRenderer.h"
#include "platform/util/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

// Index: construction · art (plain, nine-slice, fills) · text · rectangles and clips.

namespace platform {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }

float VerticalFactor(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: return 0.f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight: return 1.f;
        default: return 0.5f;
    }
}

float HorizontalFactor(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return 0.f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: return 1.f;
        default: return 0.5f;
    }
}

unsigned ColorKey(Color c) { return (Byte(c.r) << 24) | (Byte(c.g) << 16) | (Byte(c.b) << 8) | Byte(c.a); }

// Screen rotation counter-clockwise by `degrees` about `pivot` (y down).
Vector2 Rotate(Vector2 p, Vector2 pivot, float degrees) {
    if (degrees == 0.f) return p;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    Vector2 d = p - pivot;
    return {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
}

}  // namespace

// ---- construction -------------------------------------------------------------------------------

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, ArtCache* art, TextRenderer* text)
    : renderer_(renderer), art_(art ? art : &ArtCache::Shared()), text_(text ? text : &TextRenderer::Shared()) {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) screenSize_ = {float(w), float(h)};
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlGraphics::~SdlGraphics() { ReleaseTextures(); }

void SdlGraphics::ReleaseTextures() {
    artTextures_.Clear();
    textTextures_.Clear();
}

void SdlGraphics::SetArtCache(ArtCache& art) {
    art_ = &art;
    artTextures_.Clear();
}

void SdlGraphics::BeginFrame() {
    ++frame_;
    rasterMsThisFrame_ = 0.0;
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
    clips_.clear();
}

// Textures are ARGB8888, the format of the software renderer's surfaces, so its blits take SDL's
// fast same-format path; accelerated renderers take it natively.
SDL_Texture* SdlGraphics::Upload(const RgbaImage& image, bool* opaque) {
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
        w = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        alphas &= p[3];
        p += 4;
    }
    if (opaque) *opaque = alphas == 0xff;
    SDL_UpdateTexture(texture, nullptr, words.data(), image.width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// ---- art ------------------------------------------------------------------------------------------

const std::string& SdlGraphics::ArtKey(const std::string& path, const ArtDraw& draw, int width, int height,
                                       bool mirrored) {
    artKey_.clear();
    fmt::format_to(std::back_inserter(artKey_), "{}|{}|{}|{}|{}x{}{}", path, draw.skin, draw.layer, draw.grey ? 1 : 0,
                   width, height, mirrored ? "|m" : "");
    return artKey_;
}

SDL_Texture* SdlGraphics::ArtTexture(const std::string& path, const ArtDraw& draw, int width, int height, bool mirrored,
                                     bool& opaque) {
    const std::string& key = ArtKey(path, draw, width, height, mirrored);
    if (SDL_Texture* t = artTextures_.Find(key, &opaque)) return t;
    opaque = false;
    // New art is rasterised within a time budget per frame; what does not fit waits for the next
    // frame (drawn as nothing until then), so a screen full of new art never stalls one frame.
    if (rasterMsThisFrame_ >= kRasterBudgetMs) {
        ++artDeferred_;
        return nullptr;
    }
    auto started = std::chrono::steady_clock::now();
    RgbaImage image = art_->Rasterize({path, draw.skin, draw.layer, width, height, draw.grey});
    if (mirrored) image.MirrorX();
    ++stats_.artUploads;
    SDL_Texture* uploaded = Upload(image, &opaque);
    SDL_Texture* texture = artTextures_.Insert(key, uploaded, image.byteSize(), opaque);
    rasterMsThisFrame_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return texture;
}

SDL_Texture* SdlGraphics::SettledTexture(const std::string& path, const ArtDraw& draw, int width, int height,
                                         bool mirrored, bool& opaque) {
    if (!software_) return nullptr;
    const std::string& key = ArtKey(path, draw, width, height, mirrored);
    if (SDL_Texture* t = artTextures_.Find(key, &opaque)) return t;
    Sighting& seen = sightings_.try_emplace(key, Sighting{frame_, 0}).first->second;
    if (seen.lastFrame + 1 == frame_) ++seen.frames;
    else if (seen.lastFrame != frame_) seen.frames = 0;
    seen.lastFrame = frame_;
    if (seen.frames + 1 < kSettleFrames) return nullptr;
    sightings_.erase(key);
    return ArtTexture(path, draw, width, height, mirrored, opaque);
}

void SdlGraphics::Prepare(const std::string& path, const ArtDraw& draw) {
    float w = std::abs(draw.dest.w), h = std::abs(draw.dest.h);
    if (w < 0.5f || h < 0.5f || path.empty()) return;
    double spent = rasterMsThisFrame_;
    rasterMsThisFrame_ = 0.0;  // paid for where the preparation runs, not from a frame's budget
    bool opaque = false;
    if (draw.sliceBorder > 0.f) {
        Vector2 size = art_->ArtSize(path);
        if (size.x > 0.f && size.y > 0.f) {
            float k = std::min(w / size.x, h / size.y);
            ArtTexture(path, draw, ArtCache::BucketSize(size.x * k), ArtCache::BucketSize(size.y * k), false, opaque);
        }
    } else {
        // The texture DrawArt picks first: the bucket size, or on the software renderer the exact one.
        int tw = ArtCache::BucketSize(w), th = ArtCache::BucketSize(h);
        int ew = static_cast<int>(std::lround(w)), eh = static_cast<int>(std::lround(h));
        bool exact = software_ && (ew != tw || eh != th) && ew <= ArtCache::kMaxPixels && eh <= ArtCache::kMaxPixels;
        ArtTexture(path, draw, exact ? ew : tw, exact ? eh : th, false, opaque);
    }
    rasterMsThisFrame_ = spent;
}

void SdlGraphics::DrawArt(const std::string& path, const ArtDraw& draw) {
    float w = std::abs(draw.dest.w), h = std::abs(draw.dest.h);
    if (w < 0.5f || h < 0.5f || draw.tint.a <= 0.f || clippedAway() || path.empty()) return;
    if (draw.fillAmount <= 0.f) return;

    if (draw.sliceBorder > 0.f) {
        Vector2 size = art_->ArtSize(path);
        if (size.x <= 0.f || size.y <= 0.f) size = {w, h};  // the placeholder
        float k = std::min(w / size.x, h / size.y);
        float fitW = size.x * k, fitH = size.y * k;
        int tw = ArtCache::BucketSize(fitW), th = ArtCache::BucketSize(fitH);
        bool opaque = false;
        SDL_Texture* texture = ArtTexture(path, draw, tw, th, false, opaque);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
        SDL_SetTextureAlphaMod(texture, Byte(draw.tint.a));
        DrawNineSlice(texture, tw, th, fitW, fitH, draw);
        return;
    }

    int tw = ArtCache::BucketSize(w), th = ArtCache::BucketSize(h);
    int ew = static_cast<int>(std::lround(w)), eh = static_cast<int>(std::lround(h));
    // The software renderer flips by copying the texture on every draw; a mirrored copy is cheaper.
    bool mirrored = software_ && draw.flipX && draw.rotation == 0.f && draw.fillMethod != FillMethod::Radial360;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (ew > 0 && eh > 0 && (ew != tw || eh != th) && ew <= ArtCache::kMaxPixels && eh <= ArtCache::kMaxPixels)
        texture = SettledTexture(path, draw, ew, eh, mirrored, opaque);
    if (texture) {
        tw = ew;
        th = eh;
    } else {
        texture = ArtTexture(path, draw, tw, th, mirrored, opaque);
    }
    if (!texture) return;
    if (draw.fillMethod == FillMethod::Radial360 && draw.fillAmount < 1.f) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        DrawRadial(texture, draw);
        return;
    }
    // Opaque art drawn upright and unfaded is copied, not blended (a whole-screen map costs a
    // fraction on the software renderer). Turned, it needs blending for the corners it leaves.
    bool copy = opaque && draw.rotation == 0.f && draw.tint.a >= 1.f;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(draw.tint.a));

    // Destination before rotation, and the matching part of the texture for linear fills.
    // A texture of exactly the drawn size is placed on whole pixels, so nothing is resampled.
    bool exact = tw == ew && th == eh && draw.rotation == 0.f;
    SDL_FRect dst{exact ? std::round(draw.dest.x) : draw.dest.x, exact ? std::round(draw.dest.y) : draw.dest.y,
                  exact ? float(ew) : w, exact ? float(eh) : h};
    SDL_Rect src{0, 0, tw, th};
    float amount = Mathf::Clamp01(draw.fillAmount);
    float fullW = dst.w, fullH = dst.h;
    if (amount < 1.f) {
        if (draw.fillMethod == FillMethod::Horizontal) {
            bool fromRight = draw.fillOrigin == 1;
            int srcPart = std::max(1, static_cast<int>(std::lround(tw * amount)));
            float part = exact ? static_cast<float>(srcPart) : fullW * amount;
            if (fromRight) dst.x += fullW - part;
            dst.w = part;
            // The texture is mirrored on screen when flipped, so the visible part comes from the other end.
            bool srcFromRight = fromRight != (draw.flipX && !mirrored);
            src = {srcFromRight ? tw - srcPart : 0, 0, srcPart, th};
        } else {
            bool fromTop = draw.fillOrigin == 1;
            int srcPart = std::max(1, static_cast<int>(std::lround(th * amount)));
            float part = exact ? static_cast<float>(srcPart) : fullH * amount;
            if (!fromTop) dst.y += fullH - part;
            dst.h = part;
            src = {0, fromTop ? 0 : th - srcPart, tw, srcPart};
        }
    }
    SDL_FPoint center{draw.dest.x + draw.pivot.x * w - dst.x, draw.dest.y + draw.pivot.y * h - dst.y};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -draw.rotation, &center,
                      draw.flipX && !mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlGraphics::DrawNineSlice(SDL_Texture* texture, int texW, int texH, float fitW, float fitH, const ArtDraw& draw) {
    float w = std::abs(draw.dest.w), h = std::abs(draw.dest.h);
    // The border cannot be more than half of either side, on screen or in the texture.
    float b = std::min({draw.sliceBorder, w * 0.5f, h * 0.5f, fitW * 0.5f, fitH * 0.5f});
    float sx = texW / fitW, sy = texH / fitH;  // texture pixels per fitted pixel (the bucket's margin)
    // The cuts lie on whole pixels: slices that met at a fraction of a pixel each covered only part
    // of it, and the colour below showed through a thin line between them.
    std::array<float, 4> dx{std::round(draw.dest.x), std::round(draw.dest.x + b), std::round(draw.dest.x + w - b),
                            std::round(draw.dest.x + w)};
    std::array<float, 4> dy{std::round(draw.dest.y), std::round(draw.dest.y + b), std::round(draw.dest.y + h - b),
                            std::round(draw.dest.y + h)};
    std::array<int, 4> tx{0, int(std::lround(b * sx)), texW - int(std::lround(b * sx)), texW};
    std::array<int, 4> ty{0, int(std::lround(b * sy)), texH - int(std::lround(b * sy)), texH};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]};
            SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.f || dst.h <= 0.f) continue;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
}

// A triangle fan from the centre, sweeping clockwise from the origin side (0 top, 1 right,
// 2 bottom, 3 left) through fillAmount of a full turn, with a vertex at every corner it passes.
void SdlGraphics::DrawRadial(SDL_Texture* texture, const ArtDraw& draw) {
    float w = std::abs(draw.dest.w), h = std::abs(draw.dest.h);
    float amount = Mathf::Clamp01(draw.fillAmount);
    float start = 90.f * static_cast<float>(((draw.fillOrigin % 4) + 4) % 4);
    float sweep = 360.f * amount;
    Vector2 pivot{draw.dest.x + draw.pivot.x * w, draw.dest.y + draw.pivot.y * h};
    SDL_Color color{Byte(draw.tint.r), Byte(draw.tint.g), Byte(draw.tint.b), Byte(draw.tint.a)};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);

    // Point of the unit square's edge (u, v in 0..1, v down) at a clockwise angle from "up".
    auto edge = [](float degrees) {
        float r = degrees * Mathf::Deg2Rad;
        float x = std::sin(r), y = -std::cos(r);
        float t = 0.5f / std::max(std::abs(x), std::abs(y));
        return Vector2{0.5f + x * t, 0.5f + y * t};
    };
    // At most four corners lie strictly inside one turn: six angles, five triangles.
    std::array<float, 8> angles{};
    size_t count = 0;
    angles[count++] = start;
    for (float corner = 45.f; corner < 720.f; corner += 90.f)
        if (corner > start && corner < start + sweep && count + 1 < angles.size()) angles[count++] = corner;
    angles[count++] = start + sweep;

    auto vertex = [&](Vector2 uv) {
        Vector2 p = Rotate({draw.dest.x + uv.x * w, draw.dest.y + uv.y * h}, pivot, draw.rotation);
        float u = draw.flipX ? 1.f - uv.x : uv.x;
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, uv.y}};
    };
    std::array<SDL_Vertex, 3 * 7> vertices{};
    size_t used = 0;
    SDL_Vertex centre = vertex({0.5f, 0.5f});
    for (size_t i = 0; i + 1 < count; ++i) {
        vertices[used++] = centre;
        vertices[used++] = vertex(edge(angles[i]));
        vertices[used++] = vertex(edge(angles[i + 1]));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(used), nullptr, 0);
}

Vector2 SdlGraphics::ArtSize(const std::string& path) { return art_->ArtSize(path); }

// ---- text -----------------------------------------------------------------------------------------

void SdlGraphics::DrawText(const std::string& utf8, RectF box, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.f || style.size < 1.f || clippedAway()) return;
    bool wrap = style.wrap && box.w > 0.f;
    int wrapWidth = wrap ? static_cast<int>(std::floor(box.w)) : 0;
    bool tinted = TextRenderer::TintedByBackend(style);
    textKey_.clear();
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
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    int pad = TextRenderer::Padding(style);
    float contentW = static_cast<float>(tw - 2 * pad), contentH = static_cast<float>(th - 2 * pad);
    // Whole pixels: the block was rendered for exactly this size, so it stays sharp.
    float x = std::round(box.x + (box.w - contentW) * HorizontalFactor(style.align)) - pad;
    float y = std::round(box.y + (box.h - contentH) * VerticalFactor(style.align)) - pad;
    if (tinted) SDL_SetTextureColorMod(texture, Byte(style.color.r), Byte(style.color.g), Byte(style.color.b));
    else SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, Byte(style.color.a));
    SDL_FRect dst{x, y, static_cast<float>(tw), static_cast<float>(th)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

Vector2 SdlGraphics::MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) {
    return text_->Measure(utf8, style, maxWidth);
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
    int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    int x1 = static_cast<int>(std::ceil(rect.x + rect.w)), y1 = static_cast<int>(std::ceil(rect.y + rect.h));
    if (!clips_.empty()) {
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
    if (clips_.empty() || clips_.back().empty) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace platform
