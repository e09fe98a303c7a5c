// A stage's first seconds drawn offscreen (SDL's software renderer, 540 × 960 unless asked
// otherwise), reached as a player reaches it: through the loading scene. The good bot plays the
// maxed profile's run at STAGE, so heroes, enemy kinds, their shots and effects, drops and hero food
// all appear for the first time while it runs. Prints, for the loading and for the first SECONDS of
// the stage: frames, the worst frame's wall time, the pictures rasterised, the frames a window would
// not show whole (new art still waiting for the rasterising budget), and the art textures' memory.
// Prints numbers; it fails on nothing.
//   bench_stage_art [STAGE] [SECONDS] [SEED] [WxH] [list]     (defaults: 15 20 1 540x960)
// With "list", it first prints what preparing each of the stage's pictures costs (textures, memory).
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/autoplay/AutoPlayer.h"
#include "gameplay/autoplay/Profile.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/StageArt.h"
#include "gameplay/hud/StageView.h"
#include "platform/app/Window.h"
#include "platform/render/SdlGraphics.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

#include "BenchData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Frames {
    std::vector<double> ms;
    int rasterFrames = 0;  // frames that rasterised some art
    int rasterised = 0;    // pictures rasterised
    int notWhole = 0;      // frames with art left out (a window keeps showing the frame before)
    // The first frame of a scene builds it and draws it whole for the first time (a window holds it
    // back): `from` 1 leaves it out.
    double Worst(size_t from = 0) const {
        return ms.size() <= from ? 0.0 : *std::max_element(ms.begin() + static_cast<long>(from), ms.end());
    }
    double Quantile(double q) const {
        if (ms.empty()) return 0.0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
    }
};

double Mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const int stage = argc > 1 ? std::atoi(argv[1]) : 15;
    const float seconds = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 20.f;
    const int seed = argc > 3 ? std::atoi(argv[3]) : 1;
    int width = 540, height = 960;
    if (argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) return std::fprintf(stderr, "size WxH\n"), 2;
    platform::Log::SetQuiet(true);

    if (!bench_data::Fresh()) return std::fprintf(stderr, "the data tables do not load\n"), 1;
    Profile::Named("maxed")->Apply(stage);

    auto window = platform::Window::Open({.width = width, .height = height, .offscreen = true});
    if (!window) return std::fprintf(stderr, "no offscreen window\n"), 1;
    platform::Engine engine({.headless = false, .seed = static_cast<uint64_t>(seed)});
    window->Attach(engine);
    platform::SdlGraphics& g = window->graphics();
    constexpr float kDt = 1.f / 60.f;

    // One frame, timed, with what it rasterised and whether it came out whole.
    auto step = [&](Frames& frames) {
        int before = g.stats().artUploads;
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(kDt);
        frames.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        int made = g.stats().artUploads - before;
        frames.rasterised += made;
        frames.rasterFrames += made > 0 ? 1 : 0;
        frames.notWhole += window->lastFrameIncomplete() ? 1 : 0;
    };

    if (argc > 5 && std::strcmp(argv[5], "list") == 0) {
        platform::Vector2 screen = g.screenSize();
        float ppu = screen.y / (2.f * StageView::OrthographicSize(screen));
        const char* kinds[] = {"still", "pop", "bar", "character"};
        const platform::PreparedArt art = StageArt::ForStage(stage);
        for (const auto& p : art.pictures()) {
            size_t bytes = g.artTextureBytes();
            int made = g.stats().artUploads;
            auto t0 = std::chrono::steady_clock::now();
            platform::PreparedArt::Prepare(g, p, ppu);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            std::printf("%-9s %-40s %-6s %5.2f x %5.2f  %3d textures %6.2f MB %6.1f ms\n", kinds[static_cast<int>(p.kind)],
                        p.path.c_str(), p.skin.c_str(), p.size.x, p.size.y, g.stats().artUploads - made,
                        Mb(g.artTextureBytes() - bytes), ms);
        }
        std::printf("%zu pictures in %zu preparation jobs\n", art.pictures().size(), art.Jobs([] { return 1.f; }).size());
        g.ReleaseTextures();
    }
    GameManager::indexLoading = 1;
    engine.LoadScene("Loading");
    engine.ApplyPendingSceneLoad();
    Frames loading;
    while (engine.activeSceneName() != "GamePlay" && loading.ms.size() < 60 * 30) step(loading);
    if (engine.activeSceneName() != "GamePlay") return std::fprintf(stderr, "the stage never opened\n"), 1;
    const size_t bytesAtOpen = g.artTextureBytes();

    auto* swipe = engine.FindObjectOfType<SwipeHeroes>();
    if (!swipe) return std::fprintf(stderr, "no chain on the stage\n"), 1;
    swipe->gameObject().AddComponent<AutoPlayer>()->Configure(AutoPlayer::Mode::Bot, BotStrength::Good,
                                                              static_cast<uint64_t>(seed));
    Frames play;
    const int frames = static_cast<int>(seconds * 60.f);
    for (int i = 0; i < frames && engine.activeSceneName() == "GamePlay"; ++i) step(play);

    double loadingSeconds = 0.0;
    for (double ms : loading.ms) loadingSeconds += ms / 1000.0;
    std::printf("stage %d at %dx%d, seed %d\n", stage, width, height, seed);
    std::printf("loading: %zu frames, %.2f s wall; its first frame %.1f ms, the worst after it %.1f ms, p90 %.1f ms; "
                "%d pictures rasterised\n",
                loading.ms.size(), loadingSeconds, loading.ms.empty() ? 0.0 : loading.ms.front(), loading.Worst(1), loading.Quantile(0.9),
                loading.rasterised);
    std::printf("first %.0f s of the stage: %zu frames; its first frame %.1f ms, the worst after it %.1f ms, p99 %.1f "
                "ms, p50 %.2f ms; %d pictures rasterised in %d frames; %d frames not whole\n",
                seconds, play.ms.size(), play.ms.empty() ? 0.0 : play.ms.front(), play.Worst(1), play.Quantile(0.99),
                play.Quantile(0.5), play.rasterised, play.rasterFrames, play.notWhole);
    std::printf("art textures: %.1f MB when the stage opened, %.1f MB after %.0f s\n", Mb(bytesAtOpen),
                Mb(g.artTextureBytes()), seconds);
    if (std::getenv("STAGE_ART_FRAMES"))
        for (size_t i = 0; i < loading.ms.size(); ++i) std::printf("loading frame %zu: %.1f ms\n", i, loading.ms[i]);
    window->Detach(engine);
    return 0;
}
