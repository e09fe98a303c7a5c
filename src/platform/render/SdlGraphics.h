#pragma once
// Graphics on an SDL_Renderer (a window's accelerated renderer, or the software renderer on a
// surface for offscreen frames, tests and benchmarks). Art is rasterised from SVG at the size it
// is drawn (rounded up to ArtCache::BucketSize steps) and kept as textures; text blocks are
// rendered once per (text, style, wrap width) and kept as textures too. Both caches are LRU with
// a memory cap.
//
// On the software renderer scaling a texture costs more than drawing it, so art drawn at the same
// pixel size for kSettleFrames frames in a row also gets a texture of exactly that size (a tween
// keeps using the bucket texture until it stops).
//
// Art drawn at a size it has no texture for takes, until that size has held for kSettleFrames
// frames, the smallest texture of it already made that is larger by at most kReuseRatio: a pop
// or a breath that passes through a dozen sizes in a few frames costs no rasterising, and a size
// that stays gets its own texture.
//
// Nine-slice (ArtDraw::sliceBorder > 0): the art is scaled uniformly to fit the destination's
// shorter side, its outer `sliceBorder` pixels are drawn unscaled and the middle bands are
// stretched. Rotation, flip and fill amounts do not apply to sliced art (panels are upright).
//
// Sources: SdlGraphics.cpp (the surface, frames, uploads, rectangles and clips), SdlGraphicsArt.cpp
// (art textures, preparing and drawing art), SdlGraphicsText.cpp (text blocks).
#include "platform/render/Graphics.h"
#include "platform/render/TextureCache.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class ArtCache;
class RgbaImage;
class TextRenderer;

class SdlGraphics : public Graphics {
public:
    // Draws with this renderer (not owned; it must outlive this object). Art and text come from
    // the process-wide caches unless others are given.
    explicit SdlGraphics(SDL_Renderer* renderer, ArtCache* art = nullptr, TextRenderer* text = nullptr);
    ~SdlGraphics() override;

    Vector2 screenSize() const override { return screenSize_; }
    bool headless() const override { return false; }

    void DrawArt(const std::string& path, const ArtDraw& draw) override;
    void DrawText(const std::string& utf8, RectF box, const TextStyle& style) override;
    Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) override;
    void FillRect(RectF rect, Color color) override;
    void PushClip(RectF rect) override;
    void PopClip() override;
    Vector2 ArtSize(const std::string& path) override;
    void Prepare(const std::string& path, const ArtDraw& draw) override;
    void PrepareChanging(const std::string& path, const ArtDraw& draw) override;
    void HoldNextFrame() override { holdNext_ = true; }
    float ArtMemoryUse() const override {
        return static_cast<float>(artTextures_.bytes()) / static_cast<float>(artTextures_.cap());
    }

    // The size of what is drawn on (the window's pixels or the target surface); the window sets it.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    // Fills the whole target (ignores the clip).
    void Clear(Color color);
    // Marks a frame boundary for the texture caches (entries used in this frame are never evicted).
    void BeginFrame();
    // Drops every texture (for example when the renderer is about to be destroyed).
    void ReleaseTextures();

    SDL_Renderer* renderer() const { return renderer_; }
    ArtCache& art() { return *art_; }
    // Draws art from another cache from now on (tests use a folder of fixtures).
    void SetArtCache(ArtCache& art);

    struct Stats {
        int artUploads = 0;   // art rasterised and uploaded
        int textUploads = 0;  // text blocks rendered and uploaded
    };
    const Stats& stats() const { return stats_; }
    // Pictures left out of the frame being drawn because the rasterising budget was spent (they
    // are drawn in a later frame), plus one when the frame was asked to be held; a frame with
    // any is incomplete.
    int artDeferred() const { return artDeferred_; }
    size_t artTextureBytes() const { return artTextures_.bytes(); }
    size_t textTextureBytes() const { return textTextures_.bytes(); }

    static constexpr size_t kArtCacheBytes = 96u << 20;
    static constexpr int kSettleFrames = 8;
    static constexpr size_t kTextCacheBytes = 16u << 20;
    static constexpr float kReuseRatio = 2.f;

private:
    // `opaque`, when given, tells whether every pixel is fully opaque.
    SDL_Texture* Upload(const RgbaImage& image, bool* opaque = nullptr);
    // `mirrored`: the picture flipped left to right in the texture itself (software renderer).
    // `opaque` is set as TextureCache::Find sets it. With `used`, a larger texture of the art may
    // stand in while the size drawn (`drawn`, in whole pixels) has not held for kSettleFrames
    // frames; `used` is then set to the size of the texture returned.
    SDL_Texture* ArtTexture(const std::string& path, const ArtDraw& draw, int width, int height, bool mirrored,
                            bool& opaque, std::pair<int, int>* used = nullptr, std::pair<int, int> drawn = {});
    // The smallest texture of the art whose BaseKey is in baseKey_ (ArtKey leaves it there) at
    // least width × height and at most kReuseRatio times it; nullptr when there is none.
    SDL_Texture* LargerTexture(int width, int height, bool& opaque, std::pair<int, int>& used);
    // Counts a frame in which this key was asked for; true once it was asked for in kSettleFrames
    // frames in a row (and then forgotten).
    bool Settled(const std::string& key);
    // The exact-size texture when this size has settled (software renderer only), else nullptr.
    SDL_Texture* SettledTexture(const std::string& path, const ArtDraw& draw, int width, int height, bool mirrored,
                                bool& opaque);
    // Prepare and PrepareChanging: `still` picks the texture of a size that holds (on the software
    // renderer, exactly the drawn size), else the bucket size's.
    void PrepareTexture(const std::string& path, const ArtDraw& draw, bool still);
    // DrawArt's choice: the software renderer flips by a mirrored copy of the texture where it can.
    bool MirroredCopy(const ArtDraw& draw) const {
        return software_ && draw.flipX && draw.rotation == 0.f && draw.fillMethod != FillMethod::Radial360;
    }
    void DrawNineSlice(SDL_Texture* texture, int texW, int texH, float fitW, float fitH, const ArtDraw& draw);
    void DrawRadial(SDL_Texture* texture, const ArtDraw& draw);
    // The texture cache's key for this art at this size, built in a buffer that is reused (a draw
    // in steady state allocates nothing); BaseKey is the same without the size.
    const std::string& ArtKey(const std::string& path, const ArtDraw& draw, int width, int height, bool mirrored);
    const std::string& BaseKey(const std::string& path, const ArtDraw& draw, bool mirrored);
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty; }

    SDL_Renderer* renderer_;
    ArtCache* art_;
    TextRenderer* text_;
    Vector2 screenSize_{};
    TextureCache artTextures_{kArtCacheBytes};
    TextureCache textTextures_{kTextCacheBytes};
    struct Clip {
        int x, y, w, h;
        bool empty;
    };
    std::vector<Clip> clips_;
    Stats stats_;
    bool software_ = false;
    unsigned long long frame_ = 0;
    struct Sighting {
        unsigned long long lastFrame;
        int frames;  // consecutive frames this exact size was drawn
    };
    std::unordered_map<std::string, Sighting> sightings_;
    // The sizes rasterised of each art (by BaseKey); some may have been evicted since.
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> madeSizes_;
    std::string artKey_, baseKey_, textKey_;
    static constexpr double kRasterBudgetMs = 12.0;
    double rasterMsThisFrame_ = 0.0;
    int artDeferred_ = 0;
    bool holdNext_ = false;
};

}  // namespace platform
