// Frame cost of a crowded stage: the real stage scene with 60 live enemies built from their real
// templates (20 chains of three, every attacking kind among them), walking their legs, searching
// for heroes and attacking, and a chain of ten heroes steered round a 5 × 5 square searching them.
// Target: ≤ 150 µs per frame and no heap allocation per frame once running.
//
//   BM_EnemiesFrame     a whole engine frame of that stage (headless)
//   BM_EnemiesWorkOnly  only the enemies' own work of a frame: every MovementEnemies::Update and
//                       EnemiesController::Update (the queries bring the physics world up to date)
//   BM_EnemiesFrameWithoutEffects  the whole frame with attacks that create no object: the
//                       allocations left are the frame's own (those of BM_EnemiesFrame are the
//                       projectiles, strikes and heal sparkles the attacks create)
//
// To keep the crowd steady, nobody dies: heroes and enemies get health they cannot lose in a run,
// and the enemies never become harmful to touch (their fade-in end is cancelled); the chain counts
// as slowed already, so webs do not bend its square. The spawner's own turns are stopped. Everything else (projectiles, strikes, heals, slows) runs as in play.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "CountingAllocator.h"

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr int kChains = 20;
constexpr float kField = 8.f;
constexpr int kFramesPerSide = 75;  // 1.25 s at 60 frames per second: 5 units at speed 4
constexpr int kTurns[] = {2, 0, 3, 1};  // right, up, left, down (the chain starts moving down)
constexpr float kEndless = 1e9f;
// Kinds that may form chains, in turn (the archer never does).
constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7};

struct Stage {
    std::unique_ptr<Harness> harness;
    SwipeHeroes* swipe = nullptr;
    std::vector<MovementEnemies*> movements;
    std::vector<EnemiesController*> enemies;
    long frame = 0;

    void Steer() {
        if (++frame % kFramesPerSide == 0) swipe->OnclickArrowMove(kTurns[(frame / kFramesPerSide - 1) % 4]);
    }
};

Stage* g_stage = nullptr;

EnemiesController* MakeEnemy(const std::string& path, Vector2 at) {
    GameObject* o = EnemyTemplates::Instance(path, Vector3{at.x, at.y, 0.f});
    if (!o) return nullptr;
    auto* e = o->GetComponent<EnemiesController>();
    e->SetData(kEndless, 12.f, 2.f, 1.5f, 0.f, 0.f);
    return e;
}

bool Build(Stage& stage) {
    if (!bench_data::Load()) return false;
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    stage.harness = std::make_unique<Harness>();
    if (!stage.harness->LoadScene("GamePlay")) return false;
    stage.harness->Step();
    stage.harness->engine().FindObjectOfType<SpawnEnemiesController>()->CancelInvoke(SpawnEnemiesController::kSpawn);
    stage.swipe = stage.harness->engine().FindObjectOfType<SwipeHeroes>();
    if (!stage.swipe || stage.swipe->Count() != GameManager::kHeroKinds) return false;
    // Webs would halve the chain's speed and bend its square into the walls or its own tail; while
    // the chain counts as slowed already, a web changes nothing (it still flies and lands).
    stage.swipe->isSlow = true;
    for (const auto& part : stage.swipe->listPart) {
        HeroesController* hero = SwipeHeroes::HeroOf(part.get());
        hero->healthMax = hero->currentHealth = kEndless;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> field(-kField, kField);
    for (int c = 0; c < kChains; ++c) {
        Vector2 at{field(rng), field(rng) - 2.f};
        EnemiesController* head = MakeEnemy(EnemyTemplates::HeadPath(kKinds[c % 8]), at);
        if (!head) return false;
        MovementEnemies* movement = head->GetComponent<MovementEnemies>();
        movement->isIdle = false;  // every chain walks, a rooted tree's too
        stage.enemies.push_back(head);
        for (int i = 1; i <= 2; ++i) {
            EnemiesController* tail =
                MakeEnemy(EnemyTemplates::TailPath(kKinds[(c + 3 * i) % 8]), {at.x, at.y + 1.4f * static_cast<float>(i)});
            if (!tail) return false;
            tail->SetMovementEnemies(movement);
            movement->listPart.emplace_back(tail->movePart.get());
            stage.enemies.push_back(tail);
        }
        movement->CalculatorSpeed();
        stage.movements.push_back(movement);
    }
    stage.harness->Step();
    for (EnemiesController* e : stage.enemies) e->CancelInvoke(EnemiesController::kEndBlur);
    // Into the steady state: the chains have left their spawn points and the square is running.
    for (int i = 0; i < 8 * kFramesPerSide; ++i) {
        stage.Steer();
        stage.harness->Step();
    }
    if (GameManager::AllEnemies.size() != 3u * kChains || stage.swipe->Count() != GameManager::kHeroKinds) {
        std::fprintf(stderr, "bench_enemies: the crowd did not hold (%zu enemies, %d heroes)\n",
                     GameManager::AllEnemies.size(), stage.swipe->Count());
        return false;
    }
    return true;
}

void Counters(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(GameManager::AllEnemies.size());
    state.counters["heroes"] = static_cast<double>(g_stage->swipe->Count());
}

void BM_EnemiesFrame(benchmark::State& state) {
    Stage& s = *g_stage;
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.harness->Step();
    }
    Counters(state, before);
}
BENCHMARK(BM_EnemiesFrame)->Unit(benchmark::kMicrosecond);

// Each iteration runs a whole frame untimed (so shots fly, land and go as in play), then times the
// enemies' own updates once more on that frame.
void BM_EnemiesWorkOnly(benchmark::State& state) {
    Stage& s = *g_stage;
    long before = g_allocations.load();
    for (auto _ : state) {
        state.PauseTiming();
        s.Steer();
        s.harness->Step();
        state.ResumeTiming();
        for (MovementEnemies* m : s.movements) m->Update();
        for (EnemiesController* e : s.enemies) e->Update();
    }
    Counters(state, before);
}
BENCHMARK(BM_EnemiesWorkOnly)->Unit(benchmark::kMicrosecond);

// The whole frame again, with every attack still landing but creating no object (no projectile,
// strike or heal sparkle): what is left of allocs/frame is the frame's own machinery.
void BM_EnemiesFrameWithoutEffects(benchmark::State& state) {
    Stage& s = *g_stage;
    for (EnemiesController* e : s.enemies) e->effAttack.clear();
    for (int i = 0; i < 180; ++i) {  // the last shots land and burst
        s.Steer();
        s.harness->Step();
    }
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.harness->Step();
    }
    Counters(state, before);
}
BENCHMARK(BM_EnemiesFrameWithoutEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    Stage stage;
    if (!Build(stage)) {
        std::fprintf(stderr, "bench_enemies: the crowded stage could not be built\n");
        return 1;
    }
    g_stage = &stage;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
