// Per-frame cost of the stage HUD (UIGamePlay::Update: the coin counter, the edge marker with its
// on-screen check of every enemy each 0.5 s, the Ready board, the pause keys) on the real stage
// scene with a chain of ten and the stage's own enemies. Target: ≤ 10 µs per frame.
//
//   BM_HudFrame                 the HUD's frame with nothing changing: every enemy off screen (the
//                               camera looks away), so the marker is placed each frame and each
//                               check walks all enemies
//   BM_HudFrameEnemyOnScreen    the same with an enemy in view: the check stops at it, no marker
//   BM_HudFrameCoinEveryFrame   the coins change every frame: the counter's text is written each time
//
// "textWrites/frame" counts the counters' text writes: 0 where no value changed.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/app/Harness.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Pause.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "CountingAllocator.h"

#include <cstdio>
#include <memory>

using namespace platform;

namespace {

constexpr int kEnemiesWanted = 15;

struct Stage {
    std::unique_ptr<Harness> harness;
    UIGamePlay* hud = nullptr;
    Camera* camera = nullptr;
};

Stage* g_stage = nullptr;

bool Build(Stage& stage) {
    if (!bench_data::Load()) return false;
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    GameManager::stage = 10;  // a long stage: enough enemies
    stage.harness = std::make_unique<Harness>();
    if (!stage.harness->LoadScene("GamePlay")) return false;
    stage.harness->Step();
    Pause::Release(PauseReason::Ready);
    auto* swipe = stage.harness->engine().FindObjectOfType<SwipeHeroes>();
    stage.hud = stage.harness->engine().FindObjectOfType<UIGamePlay>();
    stage.camera = Camera::main();
    if (!swipe || !stage.hud || !stage.camera) return false;
    // The chain stands and holds fire, and nothing hurts it: the enemies gather and stay.
    GameManager::speed = 0.f;
    stage.hud->curSpeedHero = 0.f;
    for (const auto& part : swipe->listPart) {
        HeroesController* hero = SwipeHeroes::HeroOf(part.get());
        hero->timeAtk = hero->crrTimeAtk = 1e9f;
        hero->crrTime = 0.f;
        hero->healthMax = hero->currentHealth = 1e9f;
    }
    stage.harness->StepUntil([] { return GameManager::AllEnemies.size() >= kEnemiesWanted; }, 60 * 120);
    if (auto* spawner = stage.harness->engine().FindObjectOfType<SpawnEnemiesController>())
        spawner->CancelInvoke(SpawnEnemiesController::kSpawn);
    stage.harness->Step(4 * 60);  // every enemy faded in
    if (GameManager::AllEnemies.size() < kEnemiesWanted) {
        std::fprintf(stderr, "bench_hud: only %zu enemies came\n", GameManager::AllEnemies.size());
        return false;
    }
    return true;
}

void Run(benchmark::State& state, bool enemyOnScreen, bool coinEveryFrame) {
    Stage& s = *g_stage;
    Vector3 eye = s.camera->transform().position();
    if (enemyOnScreen) {
        Vector3 at = GameManager::AllEnemies.front()->transform().position();
        s.camera->transform().SetPosition({at.x, at.y, eye.z});
    } else {
        s.camera->transform().SetPosition({1000.f, 1000.f, eye.z});  // nothing in view
    }
    long writes = s.hud->textWrites;
    long before = g_allocations.load();
    for (auto _ : state) {
        if (coinEveryFrame) ++GameManager::coinStage;
        s.hud->Update();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / frames;
    state.counters["textWrites/frame"] = static_cast<double>(s.hud->textWrites - writes) / frames;
    state.counters["enemies"] = static_cast<double>(GameManager::AllEnemies.size());
    state.counters["markerShown"] = s.hud->iconEnemyHide->gameObject().activeSelf() ? 1.0 : 0.0;
    s.camera->transform().SetPosition(eye);
}

void BM_HudFrame(benchmark::State& state) { Run(state, false, false); }
void BM_HudFrameEnemyOnScreen(benchmark::State& state) { Run(state, true, false); }
void BM_HudFrameCoinEveryFrame(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameEnemyOnScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameCoinEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    Stage stage;
    if (!Build(stage)) {
        std::fprintf(stderr, "bench_hud: the stage could not be built\n");
        return 1;
    }
    g_stage = &stage;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
