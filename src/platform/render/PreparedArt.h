#pragma once
// The world pictures a scene is about to show, listed so that its loading can rasterise them
// (Graphics::Prepare) before they appear: a character or an effect that first shows up in the
// middle of play would otherwise be rasterised in the frame it appears, and that frame would be
// late. Sizes are world units; the pixels per unit are asked for when the preparation runs, since
// the window may change size while the loading screen shows.
//
// Each picture says how it is drawn, since that decides which textures drawing picks:
//   Still      one size (a projectile, a map's strip)
//   Pop        every size from `from` to `to` times its size as it grows (a strike, a blast); x
//              and y scale together. While a size changes, drawing borrows a texture up to twice
//              as large (SdlGraphics), so a few sizes down from the largest are enough: one
//              picture each, so that jobs can share them out
//   Pulse      a Pop between 1 and 1 + `amount` that turns round at both ends, where its size
//              holds for a few frames (a glow, a bubble): those two sizes are prepared as Still
//   Bar        any width from nothing to its size, held at each (a health bar's fill)
//   Character  a SkeletonAnimation's views and poses (SkeletonAnimation::PrepareArt), one picture
//              per view
// The same picture listed twice is prepared once.
//
// Resource templates declare what they draw beside their registration (Declare), with the
// templates their objects may create (a hero's strikes, a projectile's burst), so that a scene
// collects the art of everything it may create from the few templates it names (Of).
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Graphics;

class PreparedArt {
public:
    enum class Kind { Still, Pop, Bar, Character };
    struct Picture {
        Kind kind = Kind::Still;
        std::string path;  // the art, or a character's skeleton data
        std::string skin;  // empty: none
        Vector2 size{};    // world units; a character: its height in both
        float from = 1.f;  // Pop: the scales it stands in for, up to the size prepared
        float to = 1.f;
        int view = -1;     // a character: one of its views (SkeletonAnimation::View), one picture each
        bool operator==(const Picture&) const = default;
    };

    void Still(std::string path, Vector2 size, std::string skin = {});
    void Pop(std::string path, Vector2 size, float from, float to);
    void Pulse(std::string path, Vector2 size, float amount);
    void Bar(std::string path, Vector2 size);
    void Character(std::string data, std::string skin, float height);
    void Add(const PreparedArt& other);

    const std::vector<Picture>& pictures() const { return pictures_; }
    bool Has(const std::string& path) const;

    // Rasterises one picture for this many screen pixels per world unit.
    static void Prepare(Graphics& graphics, const Picture& picture, float pixelsPerUnit);
    // Background-load preparation jobs (one runs per frame) of about the same work each, so that a
    // loading bar that counts jobs moves evenly; each asks `pixelsPerUnit` when it runs (0 or less:
    // nothing to prepare, as headless). Pictures come in the order listed; once the art textures
    // fill kMemoryShare of their cap (a large window), the rest is left to be rasterised when drawn.
    std::vector<std::function<void()>> Jobs(std::function<float()> pixelsPerUnit) const;
    static constexpr float kMemoryShare = 0.6f;

    // A template that another creates. `scale`, when above 0, multiplies the sizes of what it
    // draws (a blast sized to the radius its creator gives it); a non-empty `skin` replaces its
    // characters' skin.
    struct Spawn {
        std::string path;
        float scale = 0.f;
        std::string skin{};
    };
    // Declares (or replaces) what the template at `path` draws and what it may create. `bySpawner`:
    // its sizes mean nothing until a creator scales them, so only scaled spawns of it count.
    static void Declare(const std::string& path, PreparedArt art, std::vector<Spawn> creates = {},
                        bool bySpawner = false);
    static bool IsDeclared(const std::string& path);
    static std::vector<std::string> DeclaredPaths();
    // What it was declared to draw (nullptr when not declared) and to create (empty when none).
    static const PreparedArt* ArtOf(const std::string& path);
    static std::vector<Spawn> CreatesOf(const std::string& path);
    // The art of these templates and of everything they may create, each once. A template that
    // was never declared adds nothing.
    static PreparedArt Of(const std::vector<Spawn>& templates);

    // A job's share: about this many pixels at kCostPixelsPerUnit (two views of a hero, or a few
    // effects), some 15 to 25 ms of rasterising on a 540 × 960 window.
    static constexpr float kJobCost = 80000.f;
    static constexpr float kCostPixelsPerUnit = 40.f;

private:
    void Push(Picture picture);
    void AddScaled(const PreparedArt& other, float scale, const std::string& skin);
    static float Cost(const Picture& picture);

    std::vector<Picture> pictures_;
};

}  // namespace platform
