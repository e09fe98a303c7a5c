/*
 * Turns resource paths into parsed SVG documents and those into pixels. Sizes, layer checks and
 * rasterising all go through Load, which finds or creates one entry per path and skin, so a failed
 * file is tried and logged once and then answered from memory. The map owns the documents while a
 * list holds the same keys in order of use; the two must change together, because each document
 * keeps an iterator into the list. A pointer from Load is good until a later Load evicts its
 * document or Clear runs. There is no locking around this state.
 */
#include "platform/render/ArtCache.h"

#include "platform/storage/Paths.h"
#include "platform/util/Log.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

struct ArtCache::Document {
    RsvgHandle* handle = nullptr;  // nullptr: missing or broken (remembered, so it is not re-read every frame)
    Vector2 size{};
    // This document's key in recency_. List iterators survive a splice, so a hit moves its key to
    // the front without searching.
    std::list<std::string>::iterator recency;
    ~Document() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

// Compares whole path parts, so "a/../b" is refused while "a..b" passes. This keeps a resource
// path from naming a file above the root.
bool IsPlainRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}

// ok tells only whether the file opened: an empty file gives ok with an empty string, which Load
// accepts as a stylesheet.
std::string ReadWholeFile(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The size in SVG units: the viewBox when there is one, else the width/height in pixels.
Vector2 DocumentSize(RsvgHandle* handle) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
        return {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0)
        return {static_cast<float>(w), static_cast<float>(h)};
    // Reached when neither source gives a positive size. Load takes the zero size as broken art,
    // which keeps Rasterize from dividing by it.
    return {};
}

}  // namespace

ArtCache::ArtCache(std::filesystem::path artRoot) : root_(std::move(artRoot)) {}

ArtCache::~ArtCache() = default;

ArtCache& ArtCache::Shared() {
    static ArtCache shared(Paths::AssetsDir() / "art");
    return shared;
}

std::filesystem::path ArtCache::FileFor(const std::string& path) const {
    if (!IsPlainRelative(path)) return {};
    return root_ / (path + ".svg");
}

// Only spaces are dropped, so "set 2" and "set2" name the same file, though Load keeps a separate
// document for each spelling. A slash is refused because stylesheets sit directly in the skins
// folder.
std::filesystem::path ArtCache::SkinFileFor(const std::string& skin) const {
    std::string name;
    for (char c : skin)
        if (c != ' ') name += c;
    if (name.empty() || !IsPlainRelative(name) || name.find('/') != std::string::npos) return {};
    return root_ / "skins" / (name + ".css");
}

bool ArtCache::Exists(const std::string& path) const {
    auto file = FileFor(path);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// Never returns nullptr: on failure the entry is still stored, with a null handle and zero size,
// so callers test the handle before drawing.
ArtCache::Document* ArtCache::Load(const std::string& path, const std::string& skin) {
    // Looked up through a reused buffer: sizes are asked for on every draw, and a lookup of a
    // loaded document allocates nothing.
    thread_local std::string lookup;
    lookup.assign(path);
    lookup += '\n';
    lookup += skin;
    if (auto found = documents_.find(lookup); found != documents_.end()) {
        recency_.splice(recency_.begin(), recency_, found->second->recency);
        return found->second.get();
    }
    std::string key = lookup;
    // Makes room before inserting: at 256 documents the least recently used one goes. The map
    // entry is erased first because its key is read from the list node that pop_back destroys.
    while (documents_.size() >= kMaxDocuments) {
        documents_.erase(recency_.back());
        recency_.pop_back();
    }
    auto doc = std::make_unique<Document>();
    recency_.push_front(key);
    doc->recency = recency_.begin();

    auto file = FileFor(path);
    std::error_code ec;
    if (file.empty()) {
        Log::ErrorOnce("art-path:" + path, fmt::format("art path '{}' is not a plain resource path like "
                                                       "\"UI/Panel\"; drawing a placeholder", path));
    } else if (!std::filesystem::is_regular_file(file, ec)) {
        Log::ErrorOnce("art-missing:" + path, fmt::format("no art for '{}' (expected the file {}); drawing a "
                                                          "magenta placeholder", path, file.string()));
    } else {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
        if (!handle) {
            Log::ErrorOnce("art-broken:" + path, fmt::format("cannot read the art {} ({}); drawing a magenta "
                                                             "placeholder", file.string(),
                                                             error ? error->message : "unknown error"));
        } else if (Vector2 size = DocumentSize(handle); size.x <= 0 || size.y <= 0) {
            Log::ErrorOnce("art-broken:" + path, fmt::format("the art {} has no size (give its <svg> a viewBox); "
                                                             "drawing a magenta placeholder", file.string()));
            // doc has not taken the handle yet, so its destructor would not release it.
            g_object_unref(handle);
        } else {
            doc->handle = handle;
            doc->size = size;
        }
        if (error) g_error_free(error);
    }

    // A missing or bad skin leaves the handle in place and the art draws unskinned. That result is
    // cached under the skin's key too, so a corrected stylesheet is read only after Clear or
    // eviction.
    if (doc->handle && !skin.empty()) {
        auto css = SkinFileFor(skin);
        bool ok = false;
        std::string text = css.empty() ? std::string() : ReadWholeFile(css, ok);
        if (!ok) {
            Log::ErrorOnce("skin:" + skin, fmt::format("no skin stylesheet for '{}' (expected {}); drawing the "
                                                       "art without it", skin, css.empty() ? "a name like \"set 2\"" : css.string()));
        } else {
            GError* error = nullptr;
            // The stylesheet changes the handle itself, which is why each skin needs its own
            // parsed document.
            if (!rsvg_handle_set_stylesheet(doc->handle, reinterpret_cast<const guint8*>(text.data()), text.size(), &error))
                Log::ErrorOnce("skin-broken:" + skin, fmt::format("the skin stylesheet {} does not parse ({}); "
                                                                  "drawing the art without it", css.string(),
                                                                  error ? error->message : "unknown error"));
            if (error) g_error_free(error);
        }
    }
    // Taken before the move, which leaves doc empty.
    Document* raw = doc.get();
    documents_.emplace(std::move(key), std::move(doc));
    return raw;
}

// Asks without a skin, so art drawn only with skins also gets an unskinned entry here.
Vector2 ArtCache::ArtSize(const std::string& path) { return Load(path, {})->size; }

bool ArtCache::HasLayer(const std::string& path, const std::string& layer) {
    Document* doc = Load(path, {});
    return doc->handle && !layer.empty() && rsvg_handle_has_sub(doc->handle, ("#" + layer).c_str());
}

// The placeholder flag starts true and is cleared only after a successful render, so each early
// return reports correctly. Sizes are clamped first: a width of 0 becomes 1 and 5000 becomes 4096.
RgbaImage ArtCache::Rasterize(const ArtRequest& request, bool* placeholder) {
    int w = std::clamp(request.width, 1, kMaxPixels), h = std::clamp(request.height, 1, kMaxPixels);
    if (placeholder) *placeholder = true;
    Document* doc = Load(request.path, request.skin);
    if (!doc->handle) return RgbaImage::Placeholder(w, h);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Log::ErrorOnce("art-surface", fmt::format("cannot make a {}×{} picture to rasterise art into (out of "
                                                  "memory?); drawing placeholders", w, h));
        cairo_surface_destroy(surface);
        // Capped at 64 pixels a side, as a full-size buffer was just refused. The caller can
        // therefore get a smaller image than it asked for.
        return RgbaImage::Placeholder(std::min(w, 64), std::min(h, 64));
    }
    cairo_t* cr = cairo_create(surface);
    // Stretches each axis on its own: art of 200×100 units drawn at 400×100 pixels is scaled by 2
    // and 1. The viewport below stays in art units with the art's own proportions, so librsvg adds
    // no letterbox margins.
    cairo_scale(cr, w / doc->size.x, h / doc->size.y);
    RsvgRectangle viewport{0, 0, doc->size.x, doc->size.y};
    GError* error = nullptr;
    gboolean ok = request.layer.empty()
                      ? rsvg_handle_render_document(doc->handle, cr, &viewport, &error)
                      : rsvg_handle_render_layer(doc->handle, cr, ("#" + request.layer).c_str(), &viewport, &error);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);

    RgbaImage image;
    if (ok) {
        image = RgbaImage::FromPremultipliedArgb32(cairo_image_surface_get_data(surface), w, h,
                                                   cairo_image_surface_get_stride(surface));
        if (request.grey) image.Desaturate();
        if (placeholder) *placeholder = false;
        ++rasterCount_;
    } else {
        std::string what = request.layer.empty() ? request.path : request.path + "#" + request.layer;
        Log::ErrorOnce("art-render:" + what, fmt::format("cannot draw the art '{}' ({}); drawing a magenta "
                                                         "placeholder", what, error ? error->message : "unknown error"));
        image = RgbaImage::Placeholder(w, h);
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    return image;
}

// Uses the error-code overloads, so a missing root gives an empty list instead of an exception,
// and a failed step ends the walk with what was found so far.
std::vector<std::string> ArtCache::ListArt() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        auto relative = std::filesystem::relative(it->path(), root_, ec).replace_extension();
        std::string path = relative.generic_string();
        if (path.rfind("skins/", 0) == 0) continue;
        out.push_back(std::move(path));
    }
    std::sort(out.begin(), out.end());
    return out;
}

int ArtCache::BucketSize(float pixels) {
    if (!(pixels > 1.f)) return 1;  // also catches NaN
    // For 100 pixels, log2 × 8 is about 53.15, which rounds up to step 54, and 2^(54/8) is about
    // 107.6, giving 108. The small subtraction keeps exact steps in place: without it, a rounding
    // error could push 64 up to 70.
    double steps = std::ceil(std::log2(static_cast<double>(pixels)) * 8.0 - 1e-6);
    double size = std::ceil(std::exp2(steps / 8.0) - 1e-6);
    return static_cast<int>(std::min<double>(size, kMaxPixels));
}

// Empties both containers together, since Load relies on them holding the same keys. Handles are
// released here, while rasterCount_ keeps counting.
void ArtCache::Clear() {
    documents_.clear();
    recency_.clear();
}

}  // namespace platform
