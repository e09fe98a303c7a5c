// Frame cost of the hero chain at its fullest: the real stage scene with a chain of ten heroes,
// steered round a 5 × 5 square (a quarter turn every 1.25 s), each hero searching for targets
// every frame among 60 enemies on the layer "Enemy" (dummies: a trigger circle each, spread over
// the field, standing still), holding fire (bench_heroes measures the fighting). Target: ≤ 30 µs per frame.
//
//   BM_ChainFrame     a whole engine frame of the stage: input, the chain's move, the ten target
//                     searches, physics with the heroes' bodies and contacts, camera, HUD (headless)
//   BM_ChainWorkOnly  only the chain's own work of a frame: SwipeHeroes::Update and the ten heroes'
//                     HeroesController::Update (the queries bring the physics world up to date)
//   BM_StageFrameNoEnemies  a whole frame of the same stage after the enemies are gone
//
// Heap allocations per frame are counted with a replacement operator new.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/app/Harness.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "CountingAllocator.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>


using namespace platform;

namespace {

constexpr int kEnemies = 60;
constexpr float kEnemyRadius = 0.45f;
constexpr float kField = 10.f;
constexpr int kFramesPerSide = 75;  // 1.25 s at 60 frames per second: 5 units at speed 4
constexpr int kTurns[] = {2, 0, 3, 1};  // right, up, left, down (the chain starts moving down)

struct Stage {
    std::unique_ptr<Harness> harness;
    SwipeHeroes* swipe = nullptr;
    std::vector<HeroesController*> heroes;
    long frame = 0;

    // The steering of the square, one call per frame.
    void Steer() {
        if (++frame % kFramesPerSide == 0) swipe->OnclickArrowMove(kTurns[(frame / kFramesPerSide - 1) % 4]);
    }
};

Stage* g_stage = nullptr;

bool Build(Stage& stage) {
    if (!bench_data::Load()) return false;
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    stage.harness = std::make_unique<Harness>();
    if (!stage.harness->LoadScene("GamePlay")) return false;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> field(-kField, kField);
    const int enemyLayer = LayerMask::NameToLayer("Enemy");
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* enemy = GameObject::Create("Enemy_" + std::to_string(i));
        enemy->tag = "Enemy";
        enemy->layer = enemyLayer;
        enemy->transform().SetLocalPosition({field(rng), field(rng), 0.f});
        auto* circle = enemy->AddComponent<CircleCollider2D>();
        circle->SetRadius(kEnemyRadius);
        circle->isTrigger = true;
    }
    stage.harness->Step();
    // The stage's own enemies would run into the chain: this benchmark measures the dummies only.
    if (auto* spawner = stage.harness->engine().FindObjectOfType<SpawnEnemiesController>())
        spawner->CancelInvoke(SpawnEnemiesController::kSpawn);
    stage.swipe = stage.harness->engine().FindObjectOfType<SwipeHeroes>();
    if (!stage.swipe || stage.swipe->Count() != GameManager::kHeroKinds) {
        std::fprintf(stderr, "bench_chain: the stage did not build a chain of ten\n");
        return false;
    }
    // The heroes search every frame but hold fire: what their attacks cost is bench_heroes' part.
    for (const auto& part : stage.swipe->listPart) {
        HeroesController* hero = SwipeHeroes::HeroOf(part.get());
        hero->timeAtk = hero->crrTimeAtk = 1e9f;
        hero->crrTime = 0.f;
    }
    // Into the steady state: the followers have left their spawn points and the square is running.
    for (int i = 0; i < 8 * kFramesPerSide; ++i) {
        stage.Steer();
        stage.harness->Step();
    }
    if (stage.swipe->Count() != GameManager::kHeroKinds) {
        std::fprintf(stderr, "bench_chain: the chain lost heroes on its way round (%d left)\n", stage.swipe->Count());
        return false;
    }
    return true;
}

void BM_ChainFrame(benchmark::State& state) {
    Stage& s = *g_stage;
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.harness->Step();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["heroes"] = static_cast<double>(s.swipe->Count());
}
BENCHMARK(BM_ChainFrame)->Unit(benchmark::kMicrosecond);

void BM_ChainWorkOnly(benchmark::State& state) {
    Stage& s = *g_stage;
    s.heroes.clear();
    for (const auto& part : s.swipe->listPart) s.heroes.push_back(SwipeHeroes::HeroOf(part.get()));
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.swipe->Update();
        for (HeroesController* hero : s.heroes) hero->Update();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["heroes"] = static_cast<double>(s.swipe->Count());
}
BENCHMARK(BM_ChainWorkOnly)->Unit(benchmark::kMicrosecond);

// The same stage once the enemies are gone (the stage as it is today, before enemies come): the
// frame the real binary's scripted run measures (tools/bench/stage-frame), without its script.
void BM_StageFrameNoEnemies(benchmark::State& state) {
    Stage& s = *g_stage;
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) Destroy(enemy);
    for (int i = 0; i < 4 * kFramesPerSide; ++i) {
        s.Steer();
        s.harness->Step();
    }
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.harness->Step();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["heroes"] = static_cast<double>(s.swipe->Count());
}
BENCHMARK(BM_StageFrameNoEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    Stage stage;
    if (!Build(stage)) {
        std::fprintf(stderr, "bench_chain: the stage with a chain of ten heroes could not be built\n");
        return 1;
    }
    g_stage = &stage;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
