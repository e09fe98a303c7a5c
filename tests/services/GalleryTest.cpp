/*
 * Runs the gallery scene twice, once headless through the harness to check its content and once in
 * an offscreen window to check its pixels. The first test walks the live objects to prove that
 * every hero and skin pairing is present, then renders through a null backend. The second drives
 * an engine by hand and judges the saved picture by its size and colours.
 */
#include "services/Gallery.h"

#include "platform/app/Harness.h"
#include "platform/app/Window.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/SceneManager.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

TEST(Gallery, RunsHeadlessWithEveryHeroInEverySkin) {
    Gallery::Register();
    Harness harness;
    ASSERT_TRUE(harness.LoadScene(Gallery::kSceneName));
    // One and a half page times ends midway through the second page, so the index is 1, or 0 when
    // there is just one page.
    harness.StepSeconds(Gallery::kPageSeconds * 1.5f);
    auto* gallery = harness.engine().FindObjectOfType<Gallery>();
    ASSERT_TRUE(gallery);
    EXPECT_FALSE(gallery->art().empty());
    EXPECT_EQ(gallery->page(), gallery->pageCount() > 1 ? 1 : 0);

    std::set<std::string> heroSkins;
    for (GameObject* o : harness.engine().AllObjects(false))
        if (auto* s = o->GetComponent<SkeletonAnimation>())
            if (s->skeletonData().rfind("SkeletonHero/", 0) == 0) {
                // The set holds skeleton and skin as one key, so a repeated pairing counts once
                // and cannot hide a missing one.
                heroSkins.insert(s->skeletonData() + " " + s->skin());
                EXPECT_FALSE(s->AnimationName().empty());
            }
    EXPECT_EQ(heroSkins.size(), static_cast<size_t>(Gallery::kHeroCount * Gallery::kSkinCount));

    // Its overlay draws on any backend.
    NullGraphics headless;
    harness.engine().Module<RenderModule>().RenderFrame(headless);
    EXPECT_GT(headless.drawCount(), 40);
}

TEST(Gallery, AnOffscreenWindowRendersItAndSavesAScreenshot) {
    Gallery::Register();
    auto window = Window::Open({.width = 540, .height = 960, .offscreen = true});
    ASSERT_TRUE(window);
    {
        Engine engine({.headless = false});
        window->Attach(engine);
        ASSERT_TRUE(engine.LoadScene(Gallery::kSceneName));
        engine.ApplyPendingSceneLoad();
        for (int i = 0; i < 100; ++i) engine.Step(1.f / 60.f);
        auto shot = std::filesystem::path(HEROCHAIN_BINARY_DIR) / "screenshots" / "gallery.png";
        // Removed first, so that a picture left by an earlier run cannot satisfy the size check.
        std::filesystem::remove(shot);
        ASSERT_TRUE(window->Screenshot(shot));
        EXPECT_GT(std::filesystem::file_size(shot), 20000u);

        // A real picture: many colours, and no more magenta than a stray placeholder or two.
        RgbaImage frame = window->ReadPixels();
        std::set<uint32_t> colours;
        int magenta = 0;
        for (int y = 0; y < frame.height(); y += 3)
            for (int x = 0; x < frame.width(); x += 3) {
                Rgba8 p = frame.At(x, y);
                colours.insert((p.r << 16) | (p.g << 8) | p.b);
                magenta += p == Rgba8{255, 0, 255, 255};
            }
        EXPECT_GT(colours.size(), 2000u);
        // Every third pixel is sampled both ways, a ninth of the frame; the limit is one percent
        // of those. At 540 by 960 that is 576 of 57600 samples.
        EXPECT_LT(magenta, frame.width() * frame.height() / 9 / 100);
        window->Detach(engine);
    }
    EXPECT_TRUE(Graphics::Current().headless());
}
