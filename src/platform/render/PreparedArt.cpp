/*
 * Builds lists of pictures to rasterise ahead of use and turns them into loading jobs. Templates
 * register their art and the templates they create in one process-wide table; a scene's collection
 * walks that table from a few starting templates and merges the art, scaled and reskinned as each
 * spawn asks. Whatever fills a list goes through Push, which keeps pictures unique. Jobs then
 * groups the list by estimated cost, and each job rasterises its share through Prepare when it
 * runs. Declarations must be made before a collection that should see them.
 */
#include "platform/render/PreparedArt.h"

#include "platform/render/Graphics.h"
#include "platform/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

namespace platform {
namespace {

// Steps through a Bar: fine enough that every bucket size it passes through is met (buckets are an
// eighth of an octave apart) and its whole pixel widths up to ~64 px.
constexpr int kSteps = 64;
// Less than the stand-in ratio of 2 by the bucket sizes' rounding up (at most an eighth of an octave).
constexpr float kPopStep = 1.8f;
// About how many textures a character needs (three views of two feet and a body at a few sizes,
// the side view mirrored, the shadow).
constexpr float kCharacterTextures = 25.f;

// One template's entry in the table: its art at unit scale, and the spawns followed from it.
struct Declaration {
    PreparedArt art;
    std::vector<PreparedArt::Spawn> creates;
    bool bySpawner = false;
};

// The map is built on first use, so a Declare made during static initialisation of another source
// file still finds it ready.
std::map<std::string, Declaration>& Declarations() {
    static std::map<std::string, Declaration> declared;
    return declared;
}

ArtDraw Sized(Vector2 pixels) {
    ArtDraw draw;
    draw.dest = {0.f, 0.f, pixels.x, pixels.y};
    return draw;
}

}  // namespace

// Equality covers every field, so the same art at another size, skin or scale range stays as a
// separate picture. The first listing keeps its place in the order.
void PreparedArt::Push(Picture picture) {
    if (picture.path.empty() || std::find(pictures_.begin(), pictures_.end(), picture) != pictures_.end()) return;
    pictures_.push_back(std::move(picture));
}

void PreparedArt::Still(std::string path, Vector2 size, std::string skin) {
    Push({.kind = Kind::Still, .path = std::move(path), .skin = std::move(skin), .size = size, .from = 1.f, .to = 1.f});
}

// Walks down from the larger scale in steps of 1.8 until the smaller one is covered; the order of
// the two arguments does not matter. From 1 to 2 gives two pictures: one prepared at 2 for scales
// down to 1.11, one at 1.11 for scales down to 1.
void PreparedArt::Pop(std::string path, Vector2 size, float from, float to) {
    const float least = std::min(from, to);
    for (float scale = std::max(from, to);; scale /= kPopStep) {
        float below = scale / kPopStep;
        Push({.kind = Kind::Pop, .path = path, .skin = {}, .size = size, .from = std::max(below, least), .to = scale,
              .view = -1});
        if (below <= least) break;
    }
}

// With amount 0.2 this lists a Pop prepared at 1.2 times the size, plus Stills at 1 and 1.2 times.
void PreparedArt::Pulse(std::string path, Vector2 size, float amount) {
    Pop(path, size, 1.f, 1.f + amount);
    Still(path, size);
    Still(std::move(path), size * (1.f + amount));
}

void PreparedArt::Bar(std::string path, Vector2 size) {
    Push({.kind = Kind::Bar, .path = std::move(path), .skin = {}, .size = size, .from = 0.f, .to = 1.f, .view = -1});
}

void PreparedArt::Character(std::string data, std::string skin, float height) {
    for (int view = 0; view < 3; ++view)
        Push({.kind = Kind::Character, .path = data, .skin = skin, .size = {height, height}, .view = view});
}

void PreparedArt::Add(const PreparedArt& other) {
    for (const Picture& p : other.pictures_) Push(p);
}

// Only the size is scaled; a Pop's from and to are ratios of it and stay as they are. Pictures
// that differ before scaling are compared again by Push afterwards.
void PreparedArt::AddScaled(const PreparedArt& other, float scale, const std::string& skin) {
    for (Picture p : other.pictures_) {
        p.size = p.size * scale;
        if (p.kind == Kind::Character && !skin.empty()) p.skin = skin;
        Push(std::move(p));
    }
}

void PreparedArt::Declare(const std::string& path, PreparedArt art, std::vector<Spawn> creates, bool bySpawner) {
    Declarations()[path] = {std::move(art), std::move(creates), bySpawner};
}

bool PreparedArt::IsDeclared(const std::string& path) { return Declarations().count(path) != 0; }

std::vector<std::string> PreparedArt::DeclaredPaths() {
    std::vector<std::string> paths;
    for (const auto& [path, declaration] : Declarations()) paths.push_back(path);
    return paths;
}

// Points into the table. Map entries do not move when others are added, so the pointer stays
// valid, but declaring the same path again changes what it points to.
const PreparedArt* PreparedArt::ArtOf(const std::string& path) {
    auto it = Declarations().find(path);
    return it == Declarations().end() ? nullptr : &it->second.art;
}

std::vector<PreparedArt::Spawn> PreparedArt::CreatesOf(const std::string& path) {
    auto it = Declarations().find(path);
    return it == Declarations().end() ? std::vector<Spawn>{} : it->second.creates;
}

// Scales are not multiplied along a chain: each spawn uses its own, or 1 when it has none. The set
// of visited spawns is therefore finite, and templates that create each other do not loop forever.
PreparedArt PreparedArt::Of(const std::vector<Spawn>& templates) {
    PreparedArt out;
    // Breadth first; a template met again with the same scale and skin is not walked again.
    std::set<std::tuple<std::string, float, std::string>> seen;
    std::vector<Spawn> queue = templates;
    // Walked by index because the body appends to the queue, which may reallocate it.
    for (size_t i = 0; i < queue.size(); ++i) {
        Spawn spawn = queue[i];
        if (!seen.insert({spawn.path, spawn.scale, spawn.skin}).second) continue;
        auto it = Declarations().find(spawn.path);
        if (it == Declarations().end()) continue;
        const Declaration& d = it->second;
        // A template sized by its spawner adds no art when spawned without a scale, yet what it
        // creates is still followed below.
        if (!d.bySpawner || spawn.scale > 0.f) out.AddScaled(d.art, spawn.scale > 0.f ? spawn.scale : 1.f, spawn.skin);
        for (const Spawn& next : d.creates) queue.push_back(next);
    }
    return out;
}

bool PreparedArt::Has(const std::string& path) const {
    return std::any_of(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.path == path; });
}

// Sizes become pixels only here. Without a usable scale, or headless, it returns before touching
// the graphics.
void PreparedArt::Prepare(Graphics& graphics, const Picture& picture, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.f || graphics.headless()) return;
    Vector2 px = picture.size * pixelsPerUnit;
    switch (picture.kind) {
        case Kind::Still: {
            ArtDraw draw = Sized(px);
            draw.skin = picture.skin;
            graphics.Prepare(picture.path, draw);
            break;
        }
        // Only the top of the range is rasterised; the smaller scales borrow this texture.
        case Kind::Pop: graphics.PrepareChanging(picture.path, Sized(px * picture.to)); break;
        case Kind::Bar:
            // Filling or emptying it passes through sizes; it then holds at one of them.
            for (int i = 1; i <= kSteps; ++i) {
                // Starts at one step, since an empty bar shows nothing. A bar 128 pixels wide is
                // prepared at widths 2, 4 and so on up to 128, all at full height.
                ArtDraw draw = Sized({px.x * static_cast<float>(i) / kSteps, px.y});
                graphics.PrepareChanging(picture.path, draw);
                graphics.Prepare(picture.path, draw);
            }
            break;
        case Kind::Character:
            SkeletonAnimation::PrepareArt(graphics, picture.path, picture.skin, px.y, picture.view);
            break;
    }
}

// Estimates the pixels to rasterise at a fixed 40 per unit, so grouping does not depend on the
// window. A 2 × 3 Still costs 6 × 1600 = 9600; a character view of height 2 costs 6400 × 25 / 3,
// about 53333.
float PreparedArt::Cost(const Picture& picture) {
    float area = picture.size.x * picture.size.y * kCostPixelsPerUnit * kCostPixelsPerUnit;
    switch (picture.kind) {
        case Kind::Still: return area;
        case Kind::Pop: return area * picture.to * picture.to;
        case Kind::Bar: return area * kSteps;
        case Kind::Character: return area * kCharacterTextures / 3.f;
    }
    return area;
}

// The jobs own copies of their pictures and share one copy of the scale callback, so they can
// outlive this list.
std::vector<std::function<void()>> PreparedArt::Jobs(std::function<float()> pixelsPerUnit) const {
    std::vector<std::function<void()>> jobs;
    auto ppu = std::make_shared<std::function<float()>>(std::move(pixelsPerUnit));
    std::vector<Picture> batch;
    float cost = 0.f;
    auto flush = [&] {
        if (batch.empty()) return;
        jobs.push_back([ppu, pictures = std::move(batch)] {
            float perUnit = (*ppu)();
            Graphics& graphics = Graphics::Current();
            // Memory use is checked before each picture, so a job can stop preparing partway
            // through.
            for (const Picture& p : pictures)
                if (graphics.ArtMemoryUse() < kMemoryShare) Prepare(graphics, p, perUnit);
        });
        // A moved-from vector has no guaranteed contents, so it is cleared before being filled
        // again.
        batch.clear();
        cost = 0.f;
    };
    for (const Picture& p : pictures_) {
        float c = Cost(p);
        // The batch closes before it would pass the limit, so nine Stills of cost 9600 split into
        // eight and one. A picture dearer than the limit still gets a job, alone.
        if (!batch.empty() && cost + c > kJobCost) flush();
        batch.push_back(p);
        cost += c;
    }
    flush();
    return jobs;
}

}  // namespace platform
