// Art rasterised ahead of drawing, and frames marked as not whole.
#include "platform/app/Harness.h"
#include "platform/app/Window.h"
#include "platform/device/Screen.h"
#include "platform/render/ArtCache.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/PreparedArt.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {
const std::filesystem::path kFixtureArt = std::filesystem::path(HEROCHAIN_TEST_FIXTURES) / "render" / "art";

struct Offscreen {
    std::unique_ptr<Window> window = Window::Open({.width = 200, .height = 100, .offscreen = true});
    ArtCache art{kFixtureArt};
    explicit Offscreen(bool fixtures = true) {
        if (window && fixtures) window->graphics().SetArtCache(art);
    }
    SdlGraphics& g() { return window->graphics(); }
};

ArtDraw Square(float side) {
    ArtDraw draw;
    draw.dest = {0.f, 0.f, side, side};
    return draw;
}

// Answers like a window's graphics and writes down what it was asked to prepare.
struct PreparingGraphics : NullGraphics {
    std::vector<std::string> prepared;
    float memoryUse = 0.f;
    bool headless() const override { return false; }
    void Prepare(const std::string& path, const ArtDraw&) override { prepared.push_back(path); }
    void PrepareChanging(const std::string& path, const ArtDraw&) override { prepared.push_back(path); }
    float ArtMemoryUse() const override { return memoryUse; }
};
}  // namespace

// What Prepare rasterised is what the frame then draws: no new upload, nothing left out. The
// software renderer draws an exact-size texture once a size has settled; prepared art has it at once.
TEST(PreparedArt, APreparedPictureIsDrawnWithoutRasterisingAgain) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    ArtDraw draw;
    draw.dest = {3.f, 5.f, 123.f, 77.f};
    screen.g().Prepare("Test/Dot", draw);
    ArtDraw sliced = draw;
    sliced.sliceBorder = 10.f;
    screen.g().Prepare("Test/Dot", sliced);
    int prepared = screen.g().stats().artUploads;
    EXPECT_EQ(prepared, 2);
    for (int frame = 0; frame < 4; ++frame) {
        screen.g().BeginFrame();
        screen.g().DrawArt("Test/Dot", draw);
        screen.g().DrawArt("Test/Dot", sliced);
        EXPECT_EQ(screen.g().artDeferred(), 0);
    }
    EXPECT_EQ(screen.g().stats().artUploads, prepared);
}

// A frame asked to be held counts as not whole, that frame only; so does one whose new art did not
// fit in the frame's rasterising budget.
TEST(PreparedArt, AHeldFrameAndAFrameMissingArtAreNotWhole) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    screen.g().HoldNextFrame();
    screen.g().BeginFrame();
    EXPECT_GT(screen.g().artDeferred(), 0);
    screen.g().BeginFrame();
    EXPECT_EQ(screen.g().artDeferred(), 0);

    // Many different sizes of new art in one frame: the budget runs out and some wait.
    ArtDraw draw;
    for (int i = 0; i < 400 && screen.g().artDeferred() == 0; ++i) {
        draw.dest = {0.f, 0.f, 150.f + 9.f * i, 150.f + 9.f * i};
        screen.g().DrawArt("Test/Hero/front", draw);
    }
    EXPECT_GT(screen.g().artDeferred(), 0);
    screen.g().BeginFrame();
    EXPECT_EQ(screen.g().artDeferred(), 0);
}

// A closed window takes its size with it: a later headless layout in the same process sees the
// reference screen again.
TEST(PreparedArt, AClosedWindowGivesTheScreenBack) {
    {
        Offscreen screen;
        ASSERT_TRUE(screen.window);
        EXPECT_EQ(Screen::width(), 200);
        EXPECT_EQ(Screen::height(), 100);
    }
    EXPECT_EQ(Screen::width(), ScreenFacts{}.width);
    EXPECT_EQ(Screen::height(), ScreenFacts{}.height);
}

// A size that changes from frame to frame (a pop) is drawn from a larger texture already made, up
// to twice its size, without rasterising; a size that then holds gets its own texture.
TEST(PreparedArt, AChangingSizeBorrowsALargerTextureUntilItHolds) {
    Offscreen screen;
    ASSERT_TRUE(screen.window);
    screen.g().PrepareChanging("Test/Dot", Square(200.f));
    const int prepared = screen.g().stats().artUploads;
    for (float side = 190.f; side > 112.f; side -= 7.f) {
        screen.g().BeginFrame();
        screen.g().DrawArt("Test/Dot", Square(side));
        EXPECT_EQ(screen.g().artDeferred(), 0) << side;
    }
    EXPECT_EQ(screen.g().stats().artUploads, prepared) << "every size of the pop came from the prepared texture";
    for (int frame = 0; frame < SdlGraphics::kSettleFrames + 1; ++frame) {
        screen.g().BeginFrame();
        screen.g().DrawArt("Test/Dot", Square(120.f));
    }
    EXPECT_EQ(screen.g().stats().artUploads, prepared + 1) << "a size that holds gets its own texture";
    screen.g().BeginFrame();
    screen.g().DrawArt("Test/Dot", Square(50.f));
    EXPECT_EQ(screen.g().stats().artUploads, prepared + 2) << "nothing stands in from more than twice the size";
}

// A character prepared at its drawn height walks in every direction, turns round and hops without
// a picture rasterised in play. (Where a pose holds, at a breath's top, its size may round to the
// pixel beside the prepared one; that size then gets its own texture, as any size that holds.)
TEST(PreparedArt, APreparedCharacterWalksTurnsAndHopsWithoutRasterising) {
    Offscreen screen(false);  // the game's own art
    ASSERT_TRUE(screen.window);
    constexpr float kHeight = 60.f;
    SkeletonAnimation::PrepareArt(screen.g(), "SkeletonHero/3", "set 1", kHeight);
    const int prepared = screen.g().stats().artUploads;
    EXPECT_GT(prepared, 10);
    Harness harness;
    auto* character = GameObject::Create("Hero")->AddComponent<SkeletonAnimation>();
    character->SetSkeletonData("SkeletonHero/3");
    character->SetSkin("set 1");
    struct Play {
        const char* animation;
        bool flipX;
    };
    for (Play play : {Play{"move_A", false}, Play{"hop", false}, Play{"move_B", false}, Play{"move_B", true},
                      Play{"hop", true}, Play{"move_C", false}}) {
        character->SetAnimation(0, play.animation, true);
        character->flipX = play.flipX;
        for (int frame = 0; frame < 150; ++frame) {
            screen.g().BeginFrame();
            character->DrawInRect(screen.g(), {20.f, 20.f, 160.f, kHeight});
            character->Advance(1.f / 60.f);
        }
        EXPECT_EQ(screen.g().stats().artUploads, prepared) << play.animation << (play.flipX ? " turned" : "");
    }
}

// What a scene collects from the templates it names: their own art, what they create (followed
// through, loops included), scaled where the creator sizes it and in the skin it gives; a picture
// sized by its creator counts only when scaled.
TEST(PreparedArt, TemplatesBringTheArtOfWhatTheyCreate) {
    using Spawn = PreparedArt::Spawn;
    PreparedArt hero, shot, blast;
    hero.Character("TestArt/HeroData", "set 0", 1.5f);
    shot.Still("TestArt/Shot", {0.5f, 0.25f});
    blast.Pop("TestArt/Blast", {1.f, 1.f}, 0.5f, 1.f);
    PreparedArt::Declare("TestArt/HeroTemplate", hero, {{"TestArt/ShotTemplate"}, {"TestArt/BlastTemplate", 6.f}});
    PreparedArt::Declare("TestArt/ShotTemplate", shot, {{"TestArt/BlastTemplate"}, {"TestArt/HeroTemplate"}});
    PreparedArt::Declare("TestArt/BlastTemplate", blast, {}, true);

    PreparedArt art = PreparedArt::Of({{"TestArt/HeroTemplate", 0.f, "set 2"}, {"TestArt/Nothing"}});
    const auto& pictures = art.pictures();
    auto find = [&](const std::string& path) {
        return std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.path == path; });
    };
    ASSERT_EQ(pictures.size(), 9u) << "the hero's three views in two skins, the shot, the blast's two sizes";
    EXPECT_EQ(find("TestArt/HeroData")->skin, "set 2") << "the creator's skin";
    EXPECT_EQ(find("TestArt/Shot")->size, (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(find("TestArt/Blast")->size, (Vector2{6.f, 6.f})) << "only the sized blast";
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(),
                            [](const auto& p) { return p.path == "TestArt/HeroData" && p.skin == "set 0"; }),
              3)
        << "the shot's loop back to the hero brings it in its own skin too";
    EXPECT_TRUE(PreparedArt::Of({{"TestArt/BlastTemplate"}}).pictures().empty());
}

// Jobs hand every picture over once, a few pictures to a job, and stop preparing once the art
// textures fill their share of the cache (the rest is rasterised when drawn, as without them).
TEST(PreparedArt, JobsPrepareEachPictureOnceAndStopNearTheMemoryCap) {
    PreparingGraphics g;
    Graphics::SetCurrent(&g);
    PreparedArt art;
    for (int i = 0; i < 40; ++i) art.Still("TestArt/Still" + std::to_string(i), {5.f, 5.f});
    art.Still("TestArt/Still0", {5.f, 5.f});  // listed twice, prepared once
    auto jobs = art.Jobs([] { return 40.f; });
    EXPECT_GT(jobs.size(), 1u);
    EXPECT_LT(jobs.size(), 40u);
    for (auto& job : jobs) job();
    EXPECT_EQ(g.prepared.size(), 40u);
    g.prepared.clear();
    g.memoryUse = PreparedArt::kMemoryShare;
    for (auto& job : jobs) job();
    EXPECT_TRUE(g.prepared.empty());
    g.memoryUse = 0.f;
    for (auto& job : art.Jobs([] { return 0.f; })) job();
    EXPECT_TRUE(g.prepared.empty()) << "no screen yet";
    Graphics::SetCurrent(nullptr);
}
