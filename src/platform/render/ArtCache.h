#pragma once
// The SVG art behind every sprite, image and character: maps resource paths to files, keeps each
// parsed document (per skin), and rasterises it at a requested pixel size into straight-alpha
// pixels. It knows nothing of textures; a backend uploads what it returns and keeps its own cache.
//
// Resource paths: "UI/Panel" → <root>/UI/Panel.svg; "SkeletonHero/3/front" → <root>/SkeletonHero/3/front.svg.
// Skins: "set 2" → <root>/skins/set2.css, applied as a user stylesheet (its rules use !important).
// Missing or unreadable art never stops the game: Rasterize returns the magenta placeholder and
// the log names the file once.
#include "platform/math/Vector2.h"
#include "platform/render/RgbaImage.h"

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct ArtRequest {
    std::string path{};
    std::string skin{};   // empty: none
    std::string layer{};  // an element id drawn alone ("body"); empty: the whole picture
    int width = 0;      // pixels of the result; the art is stretched to fill it exactly
    int height = 0;
    bool grey = false;
};

class ArtCache {
public:
    explicit ArtCache(std::filesystem::path artRoot);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The game's own art: Paths::AssetsDir()/art, shared by every backend of the process.
    static ArtCache& Shared();

    const std::filesystem::path& root() const { return root_; }
    // Empty when the path is not a plain relative resource path (absolute, "..", backslashes).
    std::filesystem::path FileFor(const std::string& path) const;
    // Empty for no skin or an unusable name.
    std::filesystem::path SkinFileFor(const std::string& skin) const;
    bool Exists(const std::string& path) const;

    // The art's own size in SVG units (its viewBox); {0,0} when missing or broken.
    Vector2 ArtSize(const std::string& path);
    // True when the document has an element with this id.
    bool HasLayer(const std::string& path, const std::string& layer);

    // Never fails: missing or broken art (or layer) gives the placeholder, and `placeholder` is set.
    RgbaImage Rasterize(const ArtRequest& request, bool* placeholder = nullptr);

    // Every resource path under the root (skins excluded), sorted.
    std::vector<std::string> ListArt() const;

    // Texture sizes go up in steps of an eighth of an octave (about 9 %), so an animated size
    // re-rasterises a handful of times instead of every frame, at a cost of at most 9 % extra
    // pixels that the backend's filtering scales down. Capped at kMaxPixels.
    static int BucketSize(float pixels);
    static constexpr int kMaxPixels = 4096;

    int rasterCount() const { return rasterCount_; }
    size_t documentCount() const { return documents_.size(); }
    // Forgets every parsed document (for example after the files changed on disk).
    void Clear();

private:
    struct Document;
    Document* Load(const std::string& path, const std::string& skin);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<Document>> documents_;
    std::list<std::string> recency_;  // most recently used first
    int rasterCount_ = 0;
    static constexpr size_t kMaxDocuments = 256;
};

}  // namespace platform
