#include "platform/render/SdlGraphics.h"

#include "platform/render/ArtCache.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/SdlPixels.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <tuple>

// Art: the texture of a picture at a size (rasterised within the frame's budget, or ahead of
// drawing by Prepare), then drawn plain, nine-sliced or filled.

namespace platform {

using sdl_pixels::Byte;

namespace {

// Screen rotation counter-clockwise by `degrees` about `pivot` (y down).
Vector2 Rotate(Vector2 p, Vector2 pivot, float degrees) {
    if (degrees == 0.f) return p;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    Vector2 d = p - pivot;
    return {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
}

}  // namespace

// ---- art ------------------------------------------------------------------------------------------

const std::string& SdlGraphics::BaseKey(const std::string& path, const ArtDraw& draw, bool mirrored) {
    baseKey_.clear();
    fmt::format_to(std::back_inserter(baseKey_), "{}|{}|{}|{}{}|", path, draw.skin, draw.layer, draw.grey ? 1 : 0,
                   mirrored ? "|m" : "");
    return baseKey_;
}

const std::string& SdlGraphics::ArtKey(const std::string& path, const ArtDraw& draw, int width, int height,
                                       bool mirrored) {
    artKey_ = BaseKey(path, draw, mirrored);
    fmt::format_to(std::back_inserter(artKey_), "{}x{}", width, height);
    return artKey_;
}

bool SdlGraphics::Settled(const std::string& key) {
    Sighting& seen = sightings_.try_emplace(key, Sighting{frame_, 0}).first->second;
    if (seen.lastFrame + 1 == frame_) ++seen.frames;
    else if (seen.lastFrame != frame_) seen.frames = 0;
    seen.lastFrame = frame_;
    if (seen.frames + 1 < kSettleFrames) return false;
    sightings_.erase(key);
    return true;
}

SDL_Texture* SdlGraphics::LargerTexture(int width, int height, bool& opaque, std::pair<int, int>& used) {
    auto it = madeSizes_.find(baseKey_);
    if (it == madeSizes_.end()) return nullptr;
    std::vector<std::pair<int, int>>& sizes = it->second;
    const float most = kReuseRatio;
    for (;;) {
        size_t best = sizes.size();
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto [w, h] = sizes[i];
            if (w < width || h < height || w > width * most || h > height * most) continue;
            if (best == sizes.size() || w * h < sizes[best].first * sizes[best].second) best = i;
        }
        if (best == sizes.size()) return nullptr;
        artKey_ = baseKey_;
        fmt::format_to(std::back_inserter(artKey_), "{}x{}", sizes[best].first, sizes[best].second);
        if (SDL_Texture* t = artTextures_.Find(artKey_, &opaque)) {
            used = sizes[best];
            return t;
        }
        sizes.erase(sizes.begin() + static_cast<long>(best));  // evicted since
    }
}

SDL_Texture* SdlGraphics::ArtTexture(const std::string& path, const ArtDraw& draw, int width, int height, bool mirrored,
                                     bool& opaque, std::pair<int, int>* used, std::pair<int, int> drawn) {
    if (used) *used = {width, height};
    const std::string* key = &ArtKey(path, draw, width, height, mirrored);
    if (SDL_Texture* t = artTextures_.Find(*key, &opaque)) return t;
    opaque = false;
    if (used) {
        std::pair<int, int> standIn;
        SDL_Texture* t = LargerTexture(width, height, opaque, standIn);
        // The exact size's sightings, as for the software renderer's settled textures: a size that
        // changes never holds, while a bucket size may last a few frames of a slow change.
        bool held = t && Settled(ArtKey(path, draw, drawn.first, drawn.second, mirrored));
        key = &ArtKey(path, draw, width, height, mirrored);
        if (t && !held) {
            *used = standIn;
            return t;
        }
        opaque = false;
    }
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
    SDL_Texture* texture = artTextures_.Insert(*key, uploaded, image.byteSize(), opaque);
    if (texture) madeSizes_[BaseKey(path, draw, mirrored)].emplace_back(width, height);
    rasterMsThisFrame_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return texture;
}

SDL_Texture* SdlGraphics::SettledTexture(const std::string& path, const ArtDraw& draw, int width, int height,
                                         bool mirrored, bool& opaque) {
    if (!software_) return nullptr;
    const std::string& key = ArtKey(path, draw, width, height, mirrored);
    if (SDL_Texture* t = artTextures_.Find(key, &opaque)) return t;
    if (!Settled(key)) return nullptr;
    return ArtTexture(path, draw, width, height, mirrored, opaque);
}

void SdlGraphics::Prepare(const std::string& path, const ArtDraw& draw) { PrepareTexture(path, draw, true); }

void SdlGraphics::PrepareChanging(const std::string& path, const ArtDraw& draw) { PrepareTexture(path, draw, false); }

void SdlGraphics::PrepareTexture(const std::string& path, const ArtDraw& draw, bool still) {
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
        // The texture DrawArt picks first: the bucket size, or on the software renderer the exact
        // one once a size holds, mirrored where DrawArt draws a mirrored copy.
        int tw = ArtCache::BucketSize(w), th = ArtCache::BucketSize(h);
        int ew = static_cast<int>(std::lround(w)), eh = static_cast<int>(std::lround(h));
        bool exact = still && software_ && (ew != tw || eh != th) && ew <= ArtCache::kMaxPixels &&
                     eh <= ArtCache::kMaxPixels;
        ArtTexture(path, draw, exact ? ew : tw, exact ? eh : th, MirroredCopy(draw), opaque);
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
    bool mirrored = MirroredCopy(draw);
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (ew > 0 && eh > 0 && (ew != tw || eh != th) && ew <= ArtCache::kMaxPixels && eh <= ArtCache::kMaxPixels)
        texture = SettledTexture(path, draw, ew, eh, mirrored, opaque);
    if (texture) {
        tw = ew;
        th = eh;
    } else {
        std::pair<int, int> used{tw, th};
        texture = ArtTexture(path, draw, tw, th, mirrored, opaque, &used, {ew, eh});
        std::tie(tw, th) = used;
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

}  // namespace platform
