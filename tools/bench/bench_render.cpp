// Frame cost of the renderer with SDL's software renderer at 540 × 960, offscreen (drawing into a
// memory surface: no display and no video driver are involved, so the numbers are the same under
// Xvfb, on a headless server or on a desktop).
//
//   BM_SoftwareFrame    150 sprites in the world, 40 interface rectangles and images, 20 lines of
//                       text: one whole engine frame (update, world, overlay). Target ≤ 4 ms CPU.
//   BM_StageFrame       300 moving sprites and a canvas of 60 elements (images, bars, panels, text)
//                       drawn by the render and interface modules: one whole engine frame, with the
//                       heap allocations per frame.
//   BM_StageFrameFind   the same scene drawn on the null backend (no pixels): what finding and
//                       ordering the drawables and walking the canvases costs.
//   BM_GalleryFrame     the Gallery scene (44 animated characters, a page of 20 pictures, text),
//                       with the heap allocations per frame.
//   BM_RasteriseHero    rasterising one character view at 128 × 128 (the cost of a first draw).
#include "platform/app/Window.h"
#include "platform/render/ArtCache.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/render/NullGraphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/util/Log.h"
#include "services/Gallery.h"
#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr int kSprites = 150;
constexpr int kInterfaceItems = 40;
constexpr int kTextLines = 20;

const char* const kSpriteArt[] = {
    "SkeletonHero/0/front", "SkeletonHero/1/side",  "SkeletonHero/2/back",      "SkeletonHero/5/front",
    "SkeletonEnemy/SlimeWarrior/front", "SkeletonEnemy/SpiderSlow/side", "EffectGamePlay/Effect_Hp", "UI/CoinIcon",
};

// Moves its sprite on a small circle so that every frame draws at new positions.
class Wander : public Component {
public:
    Vector3 home{};
    float phase = 0.f;
    void Update() override {
        phase += 0.05f;
        transform().SetLocalPosition({home.x + 0.3f * std::cos(phase), home.y + 0.3f * std::sin(phase), home.z});
    }
};

void BM_SoftwareFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    auto window = Window::Open({.width = 540, .height = 960, .offscreen = true});
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Engine engine({.headless = false});
    window->Attach(engine);
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < kSprites; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        auto* sprite = o->AddComponent<SpriteRenderer>(kSpriteArt[i % std::size(kSpriteArt)]);
        sprite->size = {1.2f, 1.2f};
        sprite->sortingOrder = i % 3;
        auto* wander = o->AddComponent<Wander>();
        wander->home = {-5.5f + (i % 10) * 1.2f, -9.f + (i / 10) * 1.25f, (i / 10) * 0.1f};
        wander->phase = i * 0.7f;
    }
    int frame = 0;
    engine.Module<RenderModule>().AddOverlayPass([&frame](Graphics& g) {
        for (int i = 0; i < kInterfaceItems / 2; ++i)
            g.FillRect({20.f + (i % 5) * 100.f, 20.f + (i / 5) * 40.f, 90.f, 30.f}, {0.1f, 0.1f, 0.2f, 0.6f});
        for (int i = 0; i < kInterfaceItems / 2; ++i) {
            ArtDraw d;
            d.dest = {20.f + (i % 5) * 100.f, 200.f + (i / 5) * 70.f, 90.f, 60.f};
            if (i % 4 == 0) d.sliceBorder = 12.f;
            if (i % 4 == 1) d.fillAmount = 0.5f + 0.5f * std::sin(frame * 0.1f);
            g.DrawArt(i % 4 == 3 ? "UI/ButtonPause" : (i % 4 == 1 ? "UI/ProgressBarFill" : "UI/Button"), d);
        }
        TextStyle style;
        style.size = 26.f;
        style.outline = 2.f;
        for (int i = 0; i < kTextLines; ++i)
            g.DrawText(i == 0 ? fmt::format("Kills {}", frame / 30) : fmt::format("Line {} · Anh hùng", i),
                       {20.f, 500.f + i * 22.f, 500.f, 22.f}, style);
    });
    for (int i = 0; i < 5; ++i) engine.Step(1.f / 60.f);  // warm the caches: art is rasterised on first draw
    for (auto _ : state) {
        ++frame;
        engine.Step(1.f / 60.f);
    }
    window->Detach(engine);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

constexpr int kStageSprites = 300;
constexpr int kStageElements = 60;

// A stage-like scene: 300 wandering sprites over three sorting orders, and one canvas of 60
// elements (40 images of three kinds in ten rows, 20 text lines, a few under panels).
void BuildStage() {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < kStageSprites; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        auto* sprite = o->AddComponent<SpriteRenderer>(kSpriteArt[i % std::size(kSpriteArt)]);
        sprite->size = {0.9f, 0.9f};
        sprite->sortingOrder = i % 3;
        auto* wander = o->AddComponent<Wander>();
        wander->home = {-5.5f + (i % 15) * 0.8f, -10.f + (i / 15) * 1.f, (i / 15) * 0.1f};
        wander->phase = i * 0.7f;
    }
    Canvas* canvas = ui::MakeCanvas("Canvas", 0);
    Transform& root = canvas->transform();
    int made = 0;
    for (int row = 0; made < kStageElements; ++row) {
        GameObject* panel = ui::MakeRect(root, "Row", {0.f, 800.f - row * 170.f}, {1000.f, 150.f});
        auto* back = panel->AddComponent<Image>();
        back->sprite = "UI/Panel";
        back->type = ImageType::Sliced;
        ++made;
        for (int col = 0; col < 5 && made < kStageElements; ++col, ++made) {
            Vector2 at{-400.f + col * 200.f, 0.f};
            if (col == 4) {
                auto* text = ui::MakeText(panel->transform(), "Label", "Score", at, {180.f, 60.f}, 40.f, false);
                text->SetText(fmt::format("Row {}", row));
                continue;
            }
            Image* image = ui::MakeImage(panel->transform(), "Icon", col == 1 ? "UI/ProgressBarFill" : "UI/Button",
                                         at, {180.f, 110.f});
            if (col == 1) {
                image->type = ImageType::Filled;
                image->fillAmount = 0.6f;
            }
        }
    }
}

void BM_StageFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    auto window = Window::Open({.width = 540, .height = 960, .offscreen = true});
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Engine engine({.headless = false});
    window->Attach(engine);
    BuildStage();
    for (int i = 0; i < 10; ++i) engine.Step(1.f / 60.f);  // rasterise and settle the art
    long allocations = g_allocations.load();
    int uploads = window->graphics().stats().artUploads + window->graphics().stats().textUploads;
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - allocations) / double(std::max(1L, frames));
    state.counters["uploads/frame"] = double(window->graphics().stats().artUploads + window->graphics().stats().textUploads - uploads) / double(std::max(1L, frames));
    window->Detach(engine);
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

void BM_StageFrameFind(benchmark::State& state) {
    Log::SetQuiet(true);
    NullGraphics graphics;
    graphics.SetScreenSize({540.f, 960.f});
    Engine engine({.headless = false});
    Graphics::SetCurrent(&graphics);
    BuildStage();
    auto& render = engine.Module<RenderModule>();
    for (int i = 0; i < 3; ++i) render.RenderFrame(graphics);
    long allocations = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        render.RenderFrame(graphics);
        ++frames;
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - allocations) / double(std::max(1L, frames));
    Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_StageFrameFind)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Gallery::Register();
    auto window = Window::Open({.width = 540, .height = 960, .offscreen = true});
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Engine engine({.headless = false});
    window->Attach(engine);
    engine.LoadScene(Gallery::kSceneName);
    engine.ApplyPendingSceneLoad();
    // One whole pass through the poses and pages first, so the numbers are the steady state.
    for (int i = 0; i < 60 * 16; ++i) engine.Step(1.f / 60.f);
    long allocations = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - allocations) / double(std::max(1L, frames));
    // Drawing alone (no updates), to tell the scene's own allocations from the renderer's.
    auto& render = engine.Module<RenderModule>();
    long drawAllocations = g_allocations.load();
    for (int i = 0; i < 60; ++i) {
        window->BeginFrame();
        render.RenderFrame(window->graphics());
    }
    state.counters["draw allocs/frame"] = double(g_allocations.load() - drawAllocations) / 60.0;
    window->Detach(engine);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

void BM_RasteriseHero(benchmark::State& state) {
    ArtCache art(ArtCache::Shared().root());
    int i = 0;
    for (auto _ : state) {
        // A fresh size each time: every call really rasterises.
        auto image = art.Rasterize({.path = "SkeletonHero/0/front", .skin = "set 2", .width = 128 + (i++ % 64), .height = 128});
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_RasteriseHero)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
