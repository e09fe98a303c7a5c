#include "platform/app/Window.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

using platform::NullGraphics;
using platform::TextAlign;
using platform::TextRenderer;
using platform::TextStyle;
using platform::Window;

namespace {
TextStyle Plain(float size = 32.f) {
    TextStyle s;
    s.size = size;
    s.bold = false;
    return s;
}
}  // namespace

TEST(TextRenderer, VietnameseTextIsMeasuredAndRendered) {
    TextRenderer& text = TextRenderer::Shared();
    if (!text.available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::string vietnamese = "Tiếng Việt: Anh hùng";
    platform::Vector2 size = text.Measure(vietnamese, Plain(), 0.f);
    // Wider than the plain ASCII letters alone would be, and one line tall.
    EXPECT_GT(size.x, text.Measure("Ting Vit: Anh hng", Plain(), 0.f).x);
    EXPECT_NEAR(size.y, 32.f * 1.17f, 4.f);
    auto block = text.Render(vietnamese, Plain(), 0.f);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.width(), static_cast<int>(std::ceil(size.x)));
    int inked = 0;
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x) inked += block.At(x, y).a > 128;
    EXPECT_GT(inked, 200);
    // The headless backend measures with the same fonts.
    NullGraphics headless;
    EXPECT_EQ(headless.MeasureText(vietnamese, Plain(), 0.f), size);
}

TEST(TextRenderer, OutlinedTextRendersWhenItsFontIsTheOldestOfAFullCache) {
    // Rendering outlined text asks for the plain face, then for the outlined one; with the cache
    // full and the plain face its oldest entry, opening the outlined face once closed the plain
    // face still in use (a crash inside the font library).
    TextRenderer text;
    if (!text.available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextStyle outlined = Plain(21.f);
    outlined.outline = 2.f;
    text.Measure("first", Plain(21.f), 0.f);  // the plain 21 px face, opened first
    for (int size = 40; size < 40 + 23; ++size) text.Measure("fill", Plain(static_cast<float>(size)), 0.f);  // the cache is full
    auto block = text.Render("Keys", outlined, 0.f);
    ASSERT_FALSE(block.empty());
    int inked = 0;
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x) inked += block.At(x, y).a > 128;
    EXPECT_GT(inked, 40);
}

TEST(TextRenderer, LinesBreakAtWordsAtNewlinesAndInsideOverlongWords) {
    TextRenderer& text = TextRenderer::Shared();
    if (!text.available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Case {
        std::string utf8;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Hero Chain", 0.f, true, {"Hero Chain"}},
        {"Hero Chain", 1000.f, true, {"Hero Chain"}},
        {"Hero Chain is here", 120.f, true, {"Hero", "Chain is", "here"}},
        {"Hero Chain is here", 120.f, false, {"Hero Chain is here"}},
        {"one\ntwo", 0.f, true, {"one", "two"}},
        {"one\n\ntwo", 1000.f, true, {"one", "", "two"}},
        {"", 100.f, true, {""}},
    };
    for (const auto& c : cases) {
        TextStyle style = Plain(24.f);
        style.wrap = c.wrap;
        auto layout = text.Layout(c.utf8, style, c.width);
        EXPECT_EQ(layout.lines, c.lines) << c.utf8 << " at " << c.width;
        if (c.wrap && c.width > 0.f) {
            for (float w : layout.lineWidths) EXPECT_LE(w, c.width) << c.utf8;
        }
    }
    // A word wider than the box is split between letters, never inside one.
    const std::string word = "Bắtđầuđầuđầuđầu";
    auto layout = text.Layout(word, Plain(24.f), 80.f);
    EXPECT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const auto& line : layout.lines) {
        joined += line;
        EXPECT_LE(text.Measure(line, Plain(24.f), 0.f).x, 80.f);
    }
    EXPECT_EQ(joined, word);
}

TEST(TextRenderer, OutlineAndShadowPadTheBlockAndLeaveTheLettersOnTop) {
    TextRenderer& text = TextRenderer::Shared();
    if (!text.available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextStyle style = Plain(40.f);
    style.color = platform::Color::Hex(0xffffff);
    style.outline = 3.f;
    style.outlineColor = platform::Color::Hex(0x000000);
    auto plain = text.Render("I", Plain(40.f), 0.f);
    auto outlined = text.Render("I", style, 0.f);
    EXPECT_EQ(TextRenderer::Padding(style), 3);
    EXPECT_EQ(outlined.width(), plain.width() + 6);
    // Along the middle row: dark outline, then the white stem, then dark again.
    int y = outlined.height() / 2;
    bool sawDark = false, sawWhite = false;
    for (int x = 0; x < outlined.width(); ++x) {
        auto p = outlined.At(x, y);
        if (p.a < 250) continue;
        if (p.r < 40) sawDark = true;
        if (p.r > 240 && sawDark) sawWhite = true;
    }
    EXPECT_TRUE(sawDark && sawWhite);
}

TEST(SdlGraphics, UnchangedTextIsNotRenderedAgain) {
    auto window = Window::Open({.width = 200, .height = 200, .offscreen = true});
    ASSERT_TRUE(window);
    auto& g = window->graphics();
    TextStyle style = Plain(20.f);
    platform::RectF box{0, 0, 200, 100};
    for (int frame = 0; frame < 3; ++frame) {
        g.BeginFrame();
        g.DrawText("Anh hùng", box, style);
    }
    EXPECT_EQ(g.stats().textUploads, 1);

    style.color.a = 0.3f;                       // fading is applied when drawing
    g.DrawText("Anh hùng", box, style);
    style.color = platform::Color::Hex(0xff0000);  // so is the colour of plain text
    g.DrawText("Anh hùng", {10, 10, 200, 100}, style);
    style.align = TextAlign::UpperCenter;       // the box places the block, never re-renders it
    g.DrawText("Anh hùng", {10, 10, 200, 100}, style);
    EXPECT_EQ(g.stats().textUploads, 1);

    g.DrawText("Bắt đầu", box, style);          // new text
    style.outline = 2.f;                        // new look
    g.DrawText("Bắt đầu", box, style);
    g.DrawText("Bắt đầu", {0, 0, 40, 100}, style);  // new wrap width
    EXPECT_EQ(g.stats().textUploads, 4);
}
