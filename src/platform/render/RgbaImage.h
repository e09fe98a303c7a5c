#pragma once
// A picture in memory: straight (not premultiplied) alpha, 8 bits per channel, bytes in the order
// R, G, B, A, rows top to bottom with no padding. This is what the art and text rasterisers hand
// to the backends, and what tests look at; it holds no library types.
#include "platform/math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height);  // fully transparent

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    size_t byteSize() const { return pixels_.size(); }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 pixel);

    // Converts cairo's ARGB32 (native-endian 32-bit words 0xAARRGGBB, colour premultiplied by
    // alpha) to straight alpha. Without this, SDL's blending (which expects straight alpha)
    // would darken every soft edge a second time.
    static RgbaImage FromPremultipliedArgb32(const uint8_t* data, int width, int height, int stride);
    static Rgba8 Unpremultiply(uint32_t argb);

    // The "art is missing or broken" picture: a magenta and black checker with a magenta frame,
    // impossible to overlook in a screenshot.
    static RgbaImage Placeholder(int width, int height);

    // Reads a PNG file (through cairo); empty when it cannot be read. Tools and smoke tests use it
    // to look at screenshots.
    static RgbaImage ReadPng(const std::string& path);

    // Draws `src` over this image at (x, y) with the correct "over" operator for straight alpha,
    // multiplying the source by `tint` (text is rendered in white and tinted here).
    void BlendOver(const RgbaImage& src, int x, int y, Color tint = Color::white());
    // Replaces every colour by its luminance (the interface's "disabled" look).
    void Desaturate();
    // Mirrors the picture left to right.
    void MirrorX();

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform
