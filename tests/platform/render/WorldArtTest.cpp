// The enemies, the map backgrounds and the interface pieces keep the shape the renderer is built
// on: every enemy view has two feet and a body as separate layers and stands on the sole line,
// maps and widgets have the sizes their layouts assume, the panel can be 9-sliced, and no picture
// points at a paint or a file that is not there (librsvg would quietly draw such a shape without it).
#include "platform/render/ArtCache.h"
#include "platform/render/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

const std::vector<std::string> kEnemies = {"SlimeWarrior",    "SlimeEvil",    "SlimeTree",      "SlimeWitch",
                                           "SpiderSlow",      "SkeletonWarrior", "WitchHealing", "SkeletonLancer",
                                           "SkeletonArcher",  "Tutorial"};
const std::vector<std::string> kViews = {"front", "side", "back"};
const std::vector<std::string> kLayers = {"foot-left", "foot-right", "body"};

ArtCache& Art() {
    static ArtCache art(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "art");
    return art;
}

std::vector<std::string> EnemyViews() {
    std::vector<std::string> paths;
    for (const auto& enemy : kEnemies)
        for (const auto& view : kViews) paths.push_back("SkeletonEnemy/" + enemy + "/" + view);
    return paths;
}

struct SizedArt {
    std::string path;
    float width, height;
};

const std::vector<SizedArt> kWorldAndInterface = {
    {"UIGamePlay/BgGP_Forest", 1040, 1040}, {"UIGamePlay/BgGP_Boat", 1040, 1040},
    {"UIGamePlay/BgGP_Arena", 1040, 1040},  {"UIGamePlay/BgGP_Tomb", 1040, 1040},
    {"UIGamePlay/BgGP_Palace", 1040, 1040}, {"UI/Logo", 900, 360},
    {"UI/ButtonStart", 480, 160},           {"UI/Button", 400, 140},
    {"UI/Panel", 600, 600},                 {"UI/ProgressBarBg", 600, 60},
    {"UI/ProgressBarFill", 600, 60},        {"UI/HpBarBg", 120, 16},
    {"UI/HpBarFill", 120, 16},              {"UI/ArrowButton", 200, 200},
    {"UI/ButtonPause", 160, 160},           {"UI/TitleBackground", 1080, 1920},
    {"UI/CoinIcon", 96, 96},                {"UI/GemIcon", 96, 96},
    {"UI/Cloud", 320, 220},
    {"UIGamePlay/BgGP_Forest_Beyond", 1040, 160}, {"UIGamePlay/BgGP_Boat_Beyond", 1040, 160},
    {"UIGamePlay/BgGP_Arena_Beyond", 1040, 160},  {"UIGamePlay/BgGP_Tomb_Beyond", 1040, 160},
    {"UIGamePlay/BgGP_Palace_Beyond", 1040, 160},
};

RgbaImage Draw(const std::string& path, int width, int height, const std::string& layer = {}) {
    bool placeholder = true;
    RgbaImage image = Art().Rasterize({.path = path, .layer = layer, .width = width, .height = height}, &placeholder);
    EXPECT_FALSE(placeholder) << path << (layer.empty() ? "" : "#" + layer) << " did not draw";
    return image;
}

// The lowest row holding a mostly opaque pixel, or -1 for an empty picture.
int LowestSolidRow(const RgbaImage& image) {
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.At(x, y).a > 128) return y;
    return -1;
}

bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(WorldArt, EveryEnemyViewHasBothFeetAndABodyThatDraw) {
    for (const auto& path : EnemyViews()) {
        SCOPED_TRACE(path);
        Vector2 size = Art().ArtSize(path);
        EXPECT_EQ(size.x, 256.f);
        EXPECT_EQ(size.y, 256.f);
        for (const auto& layer : kLayers) {
            ASSERT_TRUE(Art().HasLayer(path, layer)) << "missing the layer " << layer;
            EXPECT_GE(LowestSolidRow(Draw(path, 128, 128, layer)), 0) << "the layer " << layer << " is empty";
        }
    }
}

// The renderer puts the sole line of every view at the same height and the shadow under it, so a
// view whose feet end higher floats and one that reaches lower sinks into the ground.
TEST(WorldArt, EveryEnemyStandsOnTheSoleLine) {
    const float sole = SkeletonAnimation::kSoleLine * 256.f;
    for (const auto& path : EnemyViews()) {
        SCOPED_TRACE(path);
        int lowest = LowestSolidRow(Draw(path, 256, 256));
        EXPECT_GE(lowest, sole - 1.f);
        EXPECT_LE(lowest, sole + 5.f);  // the feet's outline may hang a few pixels over the line
    }
}

TEST(WorldArt, MapsAndInterfacePiecesHaveTheSizesTheirLayoutsUse) {
    for (const auto& art : kWorldAndInterface) {
        SCOPED_TRACE(art.path);
        Vector2 size = Art().ArtSize(art.path);
        EXPECT_EQ(size.x, art.width);
        EXPECT_EQ(size.y, art.height);
        Draw(art.path, static_cast<int>(art.width / 4), static_cast<int>(art.height / 4));
    }
}

// Every map covers its whole square, and so does the strip beyond its top: the camera may show
// any part of them up to the outer edge.
TEST(WorldArt, MapsAreOpaqueToTheirEdges) {
    for (const auto& art : kWorldAndInterface) {
        if (art.path.rfind("UIGamePlay/BgGP_", 0) != 0) continue;
        SCOPED_TRACE(art.path);
        RgbaImage image = Draw(art.path, 260, 260);
        for (int i = 0; i < 260; i += 13)
            for (Vector2 p : {Vector2{float(i), 0.f}, Vector2{float(i), 259.f}, Vector2{0.f, float(i)}, Vector2{259.f, float(i)}})
                ASSERT_EQ(image.At(int(p.x), int(p.y)).a, 255) << "see-through at " << p.x << "," << p.y;
    }
}

// 9-slicing stretches the middle of each edge: everything between the 60-pixel corners must be
// the same all along, or stretching smears it.
TEST(WorldArt, PanelEdgesAreUniformBetweenItsCorners) {
    RgbaImage panel = Draw("UI/Panel", 600, 600);
    for (int x = 60; x < 540; x += 7)
        for (int y = 0; y < 600; y += 3)
            ASSERT_TRUE(Near(panel.At(x, y), panel.At(300, y), 2)) << "column " << x << " differs at row " << y;
    for (int y = 60; y < 540; y += 7)
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(panel.At(x, y).a, panel.At(x, 300).a) << "left edge differs at " << x << "," << y;
            ASSERT_EQ(panel.At(599 - x, y).a, panel.At(599 - x, 300).a) << "right edge differs at " << x << "," << y;
        }
}

// The game tints the health bar from green to red, so its fill must start out white.
TEST(WorldArt, HealthBarFillIsWhiteForTinting) {
    Rgba8 middle = Draw("UI/HpBarFill", 120, 16).At(60, 9);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GE(std::min({middle.r, middle.g, middle.b}), 0xD0);
    EXPECT_EQ(middle.r, middle.g);
    EXPECT_EQ(middle.g, middle.b);
}

TEST(WorldArt, PicturesReferOnlyToPaintsTheyDefineAndNoFiles) {
    std::vector<std::string> paths = EnemyViews();
    for (const auto& art : kWorldAndInterface) paths.push_back(art.path);
    const std::regex id(R"re(\bid="([^"]+)")re"), url(R"re(url\(#([^)]+)\))re"), href(R"re(href="([^"]*)")re");
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        std::string text = ReadText(Art().FileFor(path));
        ASSERT_FALSE(text.empty());
        std::set<std::string> ids;
        for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) ids.insert((*m)[1]);
        for (std::sregex_iterator m(text.begin(), text.end(), url), end; m != end; ++m)
            EXPECT_TRUE(ids.count((*m)[1])) << "url(#" << (*m)[1] << ") has no element with that id";
        for (std::sregex_iterator m(text.begin(), text.end(), href), end; m != end; ++m) {
            std::string target = (*m)[1];
            EXPECT_TRUE(!target.empty() && target[0] == '#' && ids.count(target.substr(1)))
                << "href=\"" << target << "\" is not a reference inside the picture";
        }
        EXPECT_EQ(text.find("<image"), std::string::npos) << "embedded or linked raster image";
    }
}
