/*
 * Holds and edits images as rows of four bytes per pixel, in red, green, blue, alpha order with
 * colour not multiplied by alpha. Cairo's premultiplied words are converted on the way in, so the
 * blending and recolouring here work on straight colour. PNG loading uses that same conversion
 * after giving alpha-less files full alpha.
 */
#include "platform/render/RgbaImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

// Negative sides become 0, and the product is taken in size_t so a large image does not overflow
// int. Pixels start with all four bytes zero, fully transparent.
RgbaImage::RgbaImage(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

// Reading outside the image gives a default pixel, and Set ignores such writes, so callers may run
// past the edges.
Rgba8 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, Rgba8 pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

// With alpha 128, a stored 64 becomes (64 × 255 + 64) / 128 = 128. Zero alpha returns early, as it
// holds no colour to recover and would divide by zero.
Rgba8 RgbaImage::Unpremultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 0) return {};
    // Rounded division; a channel above alpha (not valid premultiplied data) saturates at 255.
    auto channel = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff), static_cast<uint8_t>(a)};
}

// Stride is in bytes and may exceed width × 4, so rows are stepped by it. Null data gives a blank
// image of the requested size.
RgbaImage RgbaImage::FromPremultipliedArgb32(const uint8_t* data, int width, int height, int stride) {
    RgbaImage out(width, height);
    if (!data || out.empty()) return out;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * stride;
        uint8_t* dst = &out.pixels_[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, dst += 4) {
            uint32_t word;
            // Pixels are native-endian words, so they are read whole and split by shifts; memcpy
            // avoids any alignment demand on the data.
            std::memcpy(&word, row + x * 4, 4);
            Rgba8 p = Unpremultiply(word);
            dst[0] = p.r;
            dst[1] = p.g;
            dst[2] = p.b;
            dst[3] = p.a;
        }
    }
    return out;
}

RgbaImage RgbaImage::Placeholder(int width, int height) {
    RgbaImage out(width, height);
    constexpr Rgba8 kMagenta{255, 0, 255, 255}, kBlack{0, 0, 0, 255};
    // A 64 × 64 image gets squares of 8 and a border of 2; the minimums keep both visible on tiny
    // images.
    int cell = std::max(2, std::min(width, height) / 8);
    int frame = std::max(1, std::min(width, height) / 32);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            bool edge = x < frame || y < frame || x >= width - frame || y >= height - frame;
            bool odd = ((x / cell) + (y / cell)) % 2 != 0;
            out.Set(x, y, edge || !odd ? kMagenta : kBlack);
        }
    return out;
}

// Draws src with its top-left at (ox, oy), clipped to this image; with no overlap the loops do not
// run. The tint multiplies colour and alpha.
void RgbaImage::BlendOver(const RgbaImage& src, int ox, int oy, Color tint) {
    int x0 = std::max(0, ox), y0 = std::max(0, oy);
    int x1 = std::min(width_, ox + src.width_), y1 = std::min(height_, oy + src.height_);
    uint8_t tr = ToByte(tint.r), tg = ToByte(tint.g), tb = ToByte(tint.b);
    float ta = Mathf::Clamp01(tint.a);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* s = &src.pixels_[(static_cast<size_t>(y - oy) * src.width_ + (x - ox)) * 4];
            float sa = s[3] / 255.f * ta;
            // Skipping invisible pixels also keeps outA above zero for the division in mix.
            if (sa <= 0.f) continue;
            uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            float da = d[3] / 255.f;
            // Source over destination in straight alpha. At half coverage over an opaque pixel,
            // outA is 1 and keep is 0.5, so 200 over 100 gives 150.
            float outA = sa + da * (1.f - sa);
            float keep = da * (1.f - sa);
            auto mix = [&](uint8_t sc, uint8_t tc, uint8_t dc) {
                float scf = sc * tc / 255.f;
                return static_cast<uint8_t>(std::lround((scf * sa + dc * keep) / outA));
            };
            d[0] = mix(s[0], tr, d[0]);
            d[1] = mix(s[1], tg, d[1]);
            d[2] = mix(s[2], tb, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(outA * 255.f));
        }
}

void RgbaImage::Desaturate() {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        // Rec. 601 luma, slightly lifted so a greyed button does not turn muddy.
        float l = 0.299f * pixels_[i] + 0.587f * pixels_[i + 1] + 0.114f * pixels_[i + 2];
        // Black becomes 30 and white 246, so contrast shrinks as well; alpha is left alone.
        auto v = static_cast<uint8_t>(std::min(255.f, l * 0.85f + 30.f));
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = v;
    }
}

void RgbaImage::MirrorX() {
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = &pixels_[static_cast<size_t>(y) * width_ * 4];
        // Swaps whole pixels from both ends inwards; an odd width leaves its middle column in
        // place.
        for (int l = 0, r = width_ - 1; l < r; ++l, --r) std::swap_ranges(row + l * 4, row + l * 4 + 4, row + r * 4);
    }
}

}  // namespace platform

namespace platform {

// Cairo returns an error surface rather than null on failure, so the status check and the destroy
// work either way. A failed read returns the default-built image.
RgbaImage RgbaImage::ReadPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    RgbaImage image;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        cairo_surface_t* argb = surface;
        // Screenshots are RGB24 or ARGB32; both are 32-bit words, RGB24 with its alpha byte unused.
        bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
        int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
        int stride = cairo_image_surface_get_stride(argb);
        uint8_t* data = cairo_image_surface_get_data(argb);
        if (opaque)
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
                // The unused byte has no defined value, and the conversion would read it as alpha,
                // so it is set to opaque first.
                for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
            }
        image = FromPremultipliedArgb32(data, w, h, stride);
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace platform
