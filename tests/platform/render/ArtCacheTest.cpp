/*
 * Drives an art cache that turns SVG pictures, named by resource path, into images of a requested
 * size, optionally recoloured by a skin stylesheet or cut down to one named layer. The pixel tests
 * rasterize fixture pictures and then probe or count pixels; one uses the shared cache and the
 * game's own art instead. Failure comes back as a magenta image plus an optional flag, and the
 * process-wide log is silenced where a failure is provoked.
 */
#include "platform/render/ArtCache.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using platform::ArtCache;
using platform::ArtRequest;
using platform::Log;
using platform::Rgba8;
using platform::RgbaImage;

namespace {

const std::filesystem::path kFixtureArt = std::filesystem::path(HEROCHAIN_TEST_FIXTURES) / "render" / "art";

// Only two points on the top row are sampled, so other pixels may have any colour. The empty check
// comes first because an empty image has no pixel to read.
bool IsPlaceholder(const RgbaImage& image) {
    Rgba8 magenta{255, 0, 255, 255};
    return !image.empty() && image.At(0, 0) == magenta && image.At(image.width() / 2, 0) == magenta;
}

// Walks the size of a only, so b must be at least as large in both directions.
int CountDifferentPixels(const RgbaImage& a, const RgbaImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
}

// Any alpha above zero counts, so a faint edge pixel weighs as much as a solid one. An exact count
// holds only for shapes whose edges fall on whole pixels.
int CountOpaque(const RgbaImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.At(x, y).a > 0;
    return n;
}

}  // namespace

TEST(ArtCache, ResourcePathsMapToSvgFilesAndUnsafeOnesToNothing) {
    ArtCache art("/game/art");
    struct Case {
        std::string path;
        std::string file;  // empty: refused
    };
    const Case cases[] = {
        {"UI/Panel", "/game/art/UI/Panel.svg"},
        {"SkeletonHero/3/front", "/game/art/SkeletonHero/3/front.svg"},
        {"Common/Shadow", "/game/art/Common/Shadow.svg"},
        {"", ""},
        {"/etc/passwd", ""},
        {"../secret", ""},
        {"UI/../../secret", ""},
        {"UI\\Panel", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(art.FileFor(c.path).string(), c.file) << c.path;

    // The space in a skin's name is dropped to get the file name: "set 2" becomes set2.css.
    EXPECT_EQ(art.SkinFileFor("set 2").string(), "/game/art/skins/set2.css");
    EXPECT_EQ(art.SkinFileFor("set0").string(), "/game/art/skins/set0.css");
    EXPECT_TRUE(art.SkinFileFor("").empty());
    EXPECT_TRUE(art.SkinFileFor("../set 2").empty());
}

TEST(ArtCache, BucketsGrowInEighthsOfAnOctaveAndNeverShrinkTheRequest) {
    int previous = 0, distinct = 0;
    for (float px = 1.f; px <= 2048.f; px += 0.37f) {
        int b = ArtCache::BucketSize(px);
        ASSERT_GE(b, static_cast<int>(std::ceil(px - 1e-3f))) << px;
        // An eighth of an octave is a factor of 2^(1/8), about 1.09, so 1.1 leaves a little room;
        // the extra pixel allows for rounding up, which matters at small sizes.
        ASSERT_LE(b, px * 1.1f + 1.f) << px;
        ASSERT_GE(b, previous);
        distinct += b != previous;
        previous = b;
    }
    // 11 octaves at 8 steps each, plus the small sizes where steps round to whole pixels.
    EXPECT_LT(distinct, 120);
    EXPECT_EQ(ArtCache::BucketSize(256.f), 256);
    EXPECT_EQ(ArtCache::BucketSize(0.f), 1);
    EXPECT_EQ(ArtCache::BucketSize(1e9f), ArtCache::kMaxPixels);
}

TEST(ArtCache, MissingOrBrokenArtGivesTheMagentaPlaceholderAndIsLoggedOnce) {
    ArtCache art(kFixtureArt);
    Log::SetQuiet(true);
    Log::ResetOnce();
    for (const std::string path : {"Test/NoSuchPicture", "Test/Broken"}) {
        Log::StartCapture();
        bool placeholder = false;
        RgbaImage first = art.Rasterize({path, "", "", 32, 32}, &placeholder);
        EXPECT_TRUE(placeholder) << path;
        EXPECT_TRUE(IsPlaceholder(first)) << path;
        EXPECT_EQ(first.width(), 32);
        // A second size makes this a new request for the same picture, yet its name may turn up in
        // only one line.
        art.Rasterize({path, "", "", 48, 48});
        auto lines = Log::StopCapture();
        auto naming = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(path) != std::string::npos; });
        EXPECT_EQ(naming, 1) << path;
        EXPECT_EQ(art.ArtSize(path).x, 0.f);
    }
    // The checks above are EXPECTs, which carry on after a failure, so a failed one still reaches
    // this line.
    Log::SetQuiet(false);
}

TEST(ArtCache, SoftEdgesComeOutAsStraightAlpha) {
    ArtCache art(kFixtureArt);
    // Starts as true so that the check below passes only if Rasterize clears it.
    bool placeholder = true;
    RgbaImage dot = art.Rasterize({"Test/Dot", "", "", 100, 50}, &placeholder);
    ASSERT_FALSE(placeholder);
    int faint = 0;
    for (int x = 0; x < 50; ++x) {
        Rgba8 p = dot.At(x, 25);
        // Only partly transparent pixels tell the two forms apart: white at alpha 128 is 255 per
        // channel as straight alpha but about 128 when premultiplied.
        if (p.a == 0 || p.a == 255) continue;
        ++faint;
        // The dot is white throughout; premultiplied data would make its edge grey.
        EXPECT_GE(p.r, 250) << "x " << x << " alpha " << int(p.a);
    }
    EXPECT_GT(faint, 20);
    EXPECT_EQ(art.ArtSize("Test/Dot").x, 100.f);
    EXPECT_EQ(art.ArtSize("Test/Dot").y, 50.f);
}

TEST(ArtCache, LayersAreDrawnAloneInTheWholePicturesPlace) {
    ArtCache art(kFixtureArt);
    RgbaImage whole = art.Rasterize({"Test/Hero/front", "", "", 128, 128});
    RgbaImage foot = art.Rasterize({"Test/Hero/front", "", "foot-left", 128, 128});
    EXPECT_TRUE(art.HasLayer("Test/Hero/front", "body"));
    EXPECT_FALSE(art.HasLayer("Test/Hero/front", "tail"));
    // The left foot: 40 × 20 SVG units at half scale, where it is in the whole picture.
    EXPECT_EQ(CountOpaque(foot), 20 * 10);
    EXPECT_GT(foot.At(50, 113).a, 0);
    EXPECT_EQ(foot.At(50, 113), whole.At(50, 113));
    EXPECT_EQ(foot.At(64, 64).a, 0);

    Log::SetQuiet(true);
    bool placeholder = false;
    art.Rasterize({"Test/Hero/front", "", "tail", 16, 16}, &placeholder);
    Log::SetQuiet(false);
    EXPECT_TRUE(placeholder);
}

TEST(ArtCache, SkinStylesheetsChangeTheTrim) {
    ArtCache fixtures(kFixtureArt);
    RgbaImage base = fixtures.Rasterize({"Test/Hero/front", "set 0", "", 128, 128});
    RgbaImage radiant = fixtures.Rasterize({"Test/Hero/front", "set 3", "", 128, 128});
    EXPECT_EQ(base.At(64, 80), (Rgba8{0x8a, 0x5a, 0x2e, 255}));     // the belt, bronze
    EXPECT_EQ(radiant.At(64, 80), (Rgba8{0xff, 0xf2, 0xb0, 255}));  // the belt, radiant
    EXPECT_EQ(base.At(64, 20).a, 0);                                // no glow in set 0
    EXPECT_GT(radiant.At(64, 20).a, 200);                           // the glow shows in set 3
    EXPECT_EQ(base.At(64, 50), radiant.At(64, 50));                 // the rest is the same
}

TEST(ArtCache, TheGamesHeroesLookDifferentInTheirFirstAndLastSkins) {
    ArtCache& art = ArtCache::Shared();
    // Checked first: were the picture missing, both requests would give placeholders and the count
    // below would say nothing about skins.
    ASSERT_TRUE(art.Exists("SkeletonHero/0/front")) << "the hero art is missing from assets/art";
    ASSERT_TRUE(std::filesystem::exists(art.SkinFileFor("set 3"))) << "the last skin is missing from assets/art";
    RgbaImage base = art.Rasterize({"SkeletonHero/0/front", "set 0", "", 128, 128});
    RgbaImage radiant = art.Rasterize({"SkeletonHero/0/front", "set 3", "", 128, 128});
    EXPECT_GT(CountDifferentPixels(base, radiant), 100);
}

TEST(ArtCache, ListsEveryPictureButNotTheSkins) {
    ArtCache art(kFixtureArt);
    auto list = art.ListArt();
    // The order is compared too, and Test/Broken is listed although it cannot be rasterized.
    EXPECT_EQ(list, (std::vector<std::string>{"Test/Block", "Test/Broken", "Test/Dot", "Test/Hero/front"}));
}
