#pragma once
// The drawing surface that world and interface components draw on, in screen pixels (origin top
// left, y down). The windowed backend rasterises SVG art with librsvg at the size it is drawn and
// caches it; the headless backend draws nothing but still answers sizes, so layout and hit testing
// never need a renderer.
//
// Art is named by resource path: "UI/Panel" → assets/art/UI/Panel.svg; "SkeletonHero/3/front".
// A skin is a stylesheet name ("set 2" → assets/art/skins/set2.css) applied when rasterising.
#include "platform/math/Vector2.h"

#include <string>

namespace platform {

struct RectF {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Where text of this alignment sits in the room its box leaves: 0 at the left (top), 1 at the right
// (bottom), 0.5 in the middle.
inline float HorizontalFactor(TextAlign align) {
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
inline float VerticalFactor(TextAlign align) {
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

struct ArtDraw {
    RectF dest;                    // where, in screen pixels (before rotation)
    Color tint = Color::white();   // multiplies the art; alpha fades it
    float rotation = 0.f;          // degrees, counter-clockwise on screen, about the pivot
    Vector2 pivot{0.5f, 0.5f};     // in the dest rectangle, 0..1 (0,0 = top left)
    bool flipX = false;
    bool grey = false;             // the "disabled" look
    std::string skin;              // stylesheet name, empty for none
    std::string layer;             // an SVG element id to draw alone ("body", "foot-left"), empty: all
    float sliceBorder = 0.f;       // > 0: nine-slice with this border in screen pixels (panels)
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;        // < 1: only this part is drawn (bars, cooldowns)
    int fillOrigin = 0;            // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
};

struct TextStyle {
    float size = 48.f;             // pixel height of the font
    Color color = Color::white();
    bool bold = true;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;              // wrap at the box width
    float outline = 0.f;           // outline width in pixels (0: none)
    Color outlineColor = Color::Hex(0x1a1020);
    bool shadow = false;
};

class Graphics {
public:
    virtual ~Graphics() = default;

    virtual Vector2 screenSize() const = 0;
    virtual bool headless() const = 0;

    virtual void DrawArt(const std::string& path, const ArtDraw& draw) = 0;
    virtual void DrawText(const std::string& utf8, RectF box, const TextStyle& style) = 0;
    virtual Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float maxWidth) = 0;
    virtual void FillRect(RectF rect, Color color) = 0;
    virtual void PushClip(RectF rect) = 0;
    virtual void PopClip() = 0;
    // The art's own size in its SVG units (its viewBox), for "native size"; {0,0} when unknown.
    virtual Vector2 ArtSize(const std::string& path) = 0;
    // Rasterises now, outside the frame's budget for new art, what drawing this art with this
    // draw's size (skin, layer, slicing) will need, without drawing it: a scene about to appear
    // gets its pictures ready while the loading screen shows. Nothing where nothing is drawn.
    virtual void Prepare(const std::string& /*path*/, const ArtDraw& /*draw*/) {}
    // The same for art whose drawn size changes from frame to frame (a pop, a breath, a step):
    // the texture drawing takes at this size while the size keeps changing.
    virtual void PrepareChanging(const std::string& /*path*/, const ArtDraw& /*draw*/) {}
    // How much of the art textures' memory cap is in use, 0 … 1 (0 where nothing is kept).
    // Preparing ahead stops short of the cap, so that it never pushes out what is drawn now.
    virtual float ArtMemoryUse() const { return 0.f; }
    // The next frame drawn is not whole yet (a scene whose objects appear only in the frame after):
    // a window keeps showing the frame before it, as for a frame whose art is still coming.
    virtual void HoldNextFrame() {}

    // The backend in use (the headless one when no window was opened).
    static Graphics& Current();
    static void SetCurrent(Graphics* graphics);
};

}  // namespace platform
