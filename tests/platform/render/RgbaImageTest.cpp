#include "platform/render/RgbaImage.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::Color;
using platform::Rgba8;
using platform::RgbaImage;

TEST(RgbaImage, PremultipliedPixelsBecomeStraightAlpha) {
    struct Case {
        uint32_t argb;  // premultiplied, as cairo stores it
        Rgba8 straight;
    };
    const Case cases[] = {
        {0xffff8000, {255, 128, 0, 255}},   // opaque: unchanged
        {0x00000000, {0, 0, 0, 0}},         // fully transparent
        {0x80808080, {255, 255, 255, 128}}, // half-transparent white
        {0x80402010, {128, 64, 32, 128}},   // half-transparent colour keeps its hue
        {0x01010000, {255, 0, 0, 1}},       // the faintest red edge is still pure red
        {0x40ff0000, {255, 0, 0, 64}},      // not valid premultiplied data: saturates, never wraps
        {0x00ff00ff, {0, 0, 0, 0}},         // colour without coverage is dropped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RgbaImage::Unpremultiply(c.argb), c.straight) << std::hex << c.argb;
    }
}

TEST(RgbaImage, ConversionHonoursTheRowStride) {
    // Two rows of one pixel each, eight bytes apart (cairo pads rows to its stride).
    uint32_t rows[4] = {0x80800000, 0xdeadbeef, 0xff00ff00, 0xdeadbeef};
    uint8_t bytes[sizeof rows];
    std::memcpy(bytes, rows, sizeof rows);
    RgbaImage image = RgbaImage::FromPremultipliedArgb32(bytes, 1, 2, 8);
    EXPECT_EQ(image.At(0, 0), (Rgba8{255, 0, 0, 128}));
    EXPECT_EQ(image.At(0, 1), (Rgba8{0, 255, 0, 255}));
}

TEST(RgbaImage, BlendingOntoTransparencyKeepsTheSourceColour) {
    RgbaImage glyph(1, 1);
    glyph.Set(0, 0, {255, 255, 255, 128});
    RgbaImage block(1, 1);
    block.BlendOver(glyph, 0, 0, Color::Hex(0x336699));
    // A soft edge on an empty block must not turn dark: colour stays, coverage stays.
    EXPECT_EQ(block.At(0, 0), (Rgba8{0x33, 0x66, 0x99, 128}));

    RgbaImage ink(1, 1);
    ink.Set(0, 0, {0, 0, 0, 255});
    block.BlendOver(ink, 0, 0, {1.f, 1.f, 1.f, 0.5f});
    Rgba8 mixed = block.At(0, 0);
    EXPECT_NEAR(mixed.a, 191, 1);  // 0.5 + 0.5 × (1 − 0.5) of cover
    EXPECT_NEAR(mixed.r, 0x33 / 3, 1);
}

TEST(RgbaImage, ThePlaceholderIsMagentaAndBlack) {
    RgbaImage p = RgbaImage::Placeholder(64, 64);
    int magenta = 0, black = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Rgba8 c = p.At(x, y);
            ASSERT_EQ(c.a, 255);
            magenta += c == Rgba8{255, 0, 255, 255};
            black += c == Rgba8{0, 0, 0, 255};
        }
    EXPECT_EQ(magenta + black, 64 * 64);
    EXPECT_GT(black, 64 * 64 / 4);
}
