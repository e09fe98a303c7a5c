// Frame cost of the heroes fighting: the real stage with a chain of ten heroes of all ten kinds,
// steered round a 5 × 5 square, among 60 enemies (stand-in fighters that never die: a trigger
// circle on the layer "Enemy" each, listed as the stage's enemies, spread over the field). The
// heroes attack twenty times as often as their tables say, so that about 50 projectiles, blasts and
// strike effects are in flight at once. Sound is off (each sound is an object of its own).
// Target: the hero side ≤ 60 µs per frame; creating a projectile ≤ 5 µs.
//
//   BM_FightFrame       a whole engine frame: the chain, the ten searches and attacks, the flying
//                       projectiles (bodies, contacts, tweens), blasts and effects (headless)
//   BM_FightIdleFrame   the same frame with the heroes holding fire (no attack, nothing in flight):
//                       the difference to BM_FightFrame is what the fighting costs
//   BM_InstanceShot     creating one projectile from its template (and destroying it again)
//
// Heap allocations per frame are counted with a replacement operator new.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/common/Fighter.h"
#include "gameplay/common/FlashEffect.h"
#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/StrikeTemplates.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/app/Harness.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "CountingAllocator.h"

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>

using namespace platform;

namespace {

constexpr int kEnemies = 60;
constexpr float kField = 7.f;  // enemies within 7 of the middle of the square the chain runs
constexpr int kFramesPerSide = 75;
constexpr int kTurns[] = {2, 0, 3, 1};
constexpr float kAttackRate = 20.f;

class Dummy : public Fighter {
public:
    void TakeHit(float) override {}
    void Heal(int, bool) override {}
    bool IsAlive() const override { return true; }
    void Die() override {}
};

struct Stage {
    std::unique_ptr<Harness> harness;
    SwipeHeroes* swipe = nullptr;
    std::vector<HeroesController*> heroes;
    std::vector<float> timeAtk;
    long frame = 0;
    void Steer() {
        if (++frame % kFramesPerSide == 0) swipe->OnclickArrowMove(kTurns[(frame / kFramesPerSide - 1) % 4]);
    }
    // Frames of play: the chain keeps going round its square.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Steer();
            harness->Step();
        }
    }
    void HoldFire(bool hold) {
        for (size_t i = 0; i < heroes.size(); ++i) heroes[i]->timeAtk = hold ? 1e9f : timeAtk[i];
    }
    // Projectiles in flight, and blasts and strike effects showing.
    std::pair<int, int> InFlight() const {
        std::pair<int, int> n{0, 0};
        for (GameObject* o : harness->engine().AllObjects(false)) {
            if (o->GetComponent<BulletController>()) ++n.first;
            else if (o->GetComponent<FlashEffect>()) ++n.second;
        }
        return n;
    }
};

Stage* g_stage = nullptr;

bool Build(Stage& stage) {
    if (!bench_data::Load()) return false;
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::key_sound = 0;
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    GameManager::idHeroLeader = 0;
    GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    stage.harness = std::make_unique<Harness>();
    if (!stage.harness->LoadScene("GamePlay")) return false;
    stage.harness->Step();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> field(-kField, kField);
    const int enemyLayer = LayerMask::NameToLayer("Enemy");
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* enemy = GameObject::Create("Enemy_" + std::to_string(i));
        enemy->tag = "Enemy";
        enemy->layer = enemyLayer;
        enemy->transform().SetPosition({2.5f + field(rng), -2.5f + field(rng), 0.f});
        enemy->AddComponent<Dummy>();
        auto* circle = enemy->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.45f);
        circle->isTrigger = true;
        GameManager::AllEnemies.emplace_back(enemy);
    }
    stage.swipe = stage.harness->engine().FindObjectOfType<SwipeHeroes>();
    if (!stage.swipe || stage.swipe->Count() != GameManager::kHeroKinds) return false;
    for (const auto& part : stage.swipe->listPart) {
        HeroesController* hero = SwipeHeroes::HeroOf(part.get());
        hero->crrTimeAtk /= kAttackRate;
        stage.heroes.push_back(hero);
        stage.timeAtk.push_back(hero->crrTimeAtk);
    }
    stage.HoldFire(false);
    stage.Play(8 * kFramesPerSide);
    return stage.swipe->Count() == GameManager::kHeroKinds;
}

// Projectiles and effects live, averaged over samples taken every 30 frames (outside the timing).
struct Live {
    double shots = 0, effects = 0;
    int samples = 0;
    void Sample(benchmark::State& state, const Stage& s, long frame) {
        if (frame % 30 != 0) return;
        state.PauseTiming();
        auto [a, b] = s.InFlight();
        shots += a;
        effects += b;
        ++samples;
        state.ResumeTiming();
    }
};

void Counters(benchmark::State& state, long before, const Live& live) {
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["projectiles"] = live.samples ? live.shots / live.samples : 0.0;
    state.counters["effects"] = live.samples ? live.effects / live.samples : 0.0;
}

void BM_FightFrame(benchmark::State& state) {
    Stage& s = *g_stage;
    s.HoldFire(false);
    Live live;
    long frame = 0;
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.harness->Step();
        live.Sample(state, s, ++frame);
    }
    Counters(state, before, live);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

void BM_FightIdleFrame(benchmark::State& state) {
    Stage& s = *g_stage;
    s.HoldFire(true);
    s.Play(120);  // everything in flight has ended
    Live live;
    long frame = 0;
    long before = g_allocations.load();
    for (auto _ : state) {
        s.Steer();
        s.harness->Step();
        live.Sample(state, s, ++frame);
    }
    Counters(state, before, live);
    s.HoldFire(false);
    s.Play(120);
}
BENCHMARK(BM_FightIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_InstanceShot(benchmark::State& state) {
    Stage& s = *g_stage;
    s.HoldFire(true);
    long before = g_allocations.load();
    long made = 0;
    for (auto _ : state) {
        GameObject* shot = Resources::Instantiate(StrikeTemplates::kArrow, {0.f, 0.f, 0.f});
        benchmark::DoNotOptimize(shot);
        Destroy(shot);
        // A frame now and then frees what was destroyed, as in play.
        if (++made % 50 == 0) {
            state.PauseTiming();
            s.Play(1);
            state.ResumeTiming();
        }
    }
    // (The frames stepped in between allocate nothing while the heroes hold fire.)
    state.counters["allocs/shot"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    s.Play(1);
    s.HoldFire(false);
}
BENCHMARK(BM_InstanceShot)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    Stage stage;
    if (!Build(stage)) {
        std::fprintf(stderr, "bench_heroes: the stage with a chain of ten heroes could not be built\n");
        return 1;
    }
    g_stage = &stage;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    if (stage.swipe->Count() != GameManager::kHeroKinds) {
        std::fprintf(stderr, "bench_heroes: the chain lost heroes during the run (%d left)\n", stage.swipe->Count());
        return 1;
    }
    return 0;
}
