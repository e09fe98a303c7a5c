// Frame cost of the heaviest stage: stage 15 (its enemies at their strongest level) with 60 live
// enemies from their real templates (20 chains of three) walking and attacking, the chain of all
// ten heroes steered round a 5 × 5 square and fighting with about 50 projectiles, blasts and
// strikes in flight, and 250 coins on the field under the magnet. Target: logic + physics
// ≤ 0.5 ms per frame, and no heap allocation per frame once running apart from the objects the
// frame creates.
//
//   BM_HeavyFrame/250    a whole engine frame (headless): every enemy and hero attack, the coins
//                        flying to the leader and picked up; the coins taken are laid out again
//                        between frames (untimed and uncounted), so 250 stay on the field;
//                        BM_HeavyFrame/0 is the same frame without coins
//   BM_MagnetFrame       the same crowd with nobody creating anything: heroes hold fire, enemy
//                        attacks create no object, and the 250 coins are pulled towards a point
//                        that circles the field's top left quarter (coins that reach it start
//                        again from afar, so they keep moving) and the heroes collect nothing.
//                        What allocates here is the frame itself
//   BM_InstanceCoin      creating one coin from its template through the drop controller
//
// Nobody dies (health they cannot lose; the enemies never turn harmful to touch); the chain counts
// as slowed already, so webs do not bend its square. Sound is off.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/common/FlashEffect.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/pickups/DropGamePlayController.h"
#include "gameplay/pickups/FoodDrop.h"
#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "CountingAllocator.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr int kChains = 20;
constexpr int kCoins = 250;
constexpr float kField = 8.f;
constexpr int kFramesPerSide = 75;
constexpr int kTurns[] = {2, 0, 3, 1};
constexpr float kEndless = 1e9f;
constexpr float kAttackRate = 20.f;  // heroes attack this many times as often as their tables say
constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7};

struct Stage {
    std::unique_ptr<Harness> harness;
    SwipeHeroes* swipe = nullptr;
    DropGamePlayController* drops = nullptr;
    std::vector<HeroesController*> heroes;
    std::vector<float> timeAtk;
    std::vector<EnemiesController*> enemies;
    std::vector<std::string> enemyAttacks;
    GameObject* lure = nullptr;  // what the coins fly to in BM_MagnetFrame
    std::mt19937 rng{5};
    long frame = 0;

    void Steer() {
        if (++frame % kFramesPerSide == 0) swipe->OnclickArrowMove(kTurns[(frame / kFramesPerSide - 1) % 4]);
        // Round the top left quarter of the field, clear of the chain's square (right of and below
        // the middle).
        float t = static_cast<float>(frame) / 60.f;
        lure->transform().SetPosition({-5.5f + 2.5f * std::cos(t), 5.5f + 2.5f * std::sin(t), 0.f});
    }
    // Coins carry "Coin"; in BM_MagnetFrame a tag the heroes do not collect (contacts still happen).
    std::string coinTag = "Coin";
    std::vector<GameObject*> Coins() const { return GameObject::FindGameObjectsWithTag(coinTag); }
    void Retag(const std::string& tag) {
        for (GameObject* c : Coins()) c->tag = tag;
        coinTag = tag;
    }
    int coinTarget = kCoins;
    // Lays out coins until 250 lie there, pulled towards `to`: over the whole field, or with a
    // lure over its top left quarter. Coins within 1.5 of the lure start again from afar.
    void TopUpCoins(GameObject* to) {
        if (to) {
            std::uniform_real_distribution<float> x(-10.f, -1.f), y(1.f, 10.f);
            Vector2 lureAt = to->transform().position();
            for (GameObject* c : Coins())
                if ((Vector2(c->transform().position()) - lureAt).magnitude() < 1.5f)
                    c->transform().SetPosition({x(rng), y(rng), 0.f});
        } else {
            for (auto coins = Coins(); static_cast<int>(coins.size()) > coinTarget; coins.pop_back())
                Destroy(coins.back());
        }
        std::uniform_real_distribution<float> x(to ? -10.f : -10.f, to ? -1.f : 10.f);
        std::uniform_real_distribution<float> y(to ? 1.f : -10.f, 10.f);
        for (int n = static_cast<int>(Coins().size()); n < coinTarget; ++n) {
            GameObject* coin = drops->DropCoin({x(rng), y(rng), 0.f});
            if (!coin) continue;
            coin->tag = coinTag;
            if (to) coin->GetComponent<FoodDrop>()->transLeader = to;
        }
    }
    void PullCoinsTo(GameObject* to) {
        for (GameObject* c : Coins()) c->GetComponent<FoodDrop>()->transLeader = to;
    }
    void Fight(bool fight) {
        for (size_t i = 0; i < heroes.size(); ++i) heroes[i]->timeAtk = fight ? timeAtk[i] : 1e9f;
        for (size_t i = 0; i < enemies.size(); ++i) enemies[i]->effAttack = fight ? enemyAttacks[i] : std::string();
    }
    int InFlight() const {
        int n = 0;
        for (GameObject* o : harness->engine().AllObjects(false))
            n += o->GetComponent<BulletController>() != nullptr || o->GetComponent<FlashEffect>() != nullptr;
        return n;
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
    GameManager::key_sound = 0;
    GameManager::stage = GameManager::kLastStage;
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    GameManager::idHeroLeader = 0;
    GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    stage.harness = std::make_unique<Harness>();
    if (!stage.harness->LoadScene("GamePlay")) return false;
    stage.harness->Step();
    Engine& engine = stage.harness->engine();
    engine.FindObjectOfType<SpawnEnemiesController>()->CancelInvoke(SpawnEnemiesController::kSpawn);
    stage.swipe = engine.FindObjectOfType<SwipeHeroes>();
    stage.drops = engine.FindObjectOfType<DropGamePlayController>();
    if (!stage.swipe || !stage.drops || stage.swipe->Count() != GameManager::kHeroKinds) return false;
    stage.swipe->isSlow = true;
    for (const auto& part : stage.swipe->listPart) {
        HeroesController* hero = SwipeHeroes::HeroOf(part.get());
        hero->healthMax = hero->currentHealth = kEndless;
        hero->crrTimeAtk /= kAttackRate;
        stage.heroes.push_back(hero);
        stage.timeAtk.push_back(hero->crrTimeAtk);
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> field(-kField, kField);
    for (int c = 0; c < kChains; ++c) {
        Vector2 at{field(rng), field(rng) - 2.f};
        EnemiesController* head = MakeEnemy(EnemyTemplates::HeadPath(kKinds[c % 8]), at);
        if (!head) return false;
        MovementEnemies* movement = head->GetComponent<MovementEnemies>();
        movement->isIdle = false;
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
    }
    for (EnemiesController* e : stage.enemies) stage.enemyAttacks.push_back(e->effAttack);
    stage.lure = GameObject::Create("Lure");
    stage.harness->Step();
    for (EnemiesController* e : stage.enemies) e->CancelInvoke(EnemiesController::kEndBlur);
    GameManager::isMagnet = true;
    stage.Fight(true);
    for (int i = 0; i < 8 * kFramesPerSide; ++i) {
        stage.Steer();
        stage.TopUpCoins(nullptr);
        stage.harness->Step();
    }
    if (GameManager::AllEnemies.size() != 3u * kChains || stage.swipe->Count() != GameManager::kHeroKinds) {
        std::fprintf(stderr, "bench_pickups: the crowd did not hold (%zu enemies, %d heroes)\n",
                     GameManager::AllEnemies.size(), stage.swipe->Count());
        return false;
    }
    return true;
}

void Counters(benchmark::State& state, long allocations, double inFlight, int samples) {
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["in flight"] = samples ? inFlight / samples : 0.0;
    state.counters["coins"] = static_cast<double>(g_stage->Coins().size());
    state.counters["enemies"] = static_cast<double>(GameManager::AllEnemies.size());
}

void BM_HeavyFrame(benchmark::State& state) {
    Stage& s = *g_stage;
    s.coinTarget = static_cast<int>(state.range(0));
    s.Fight(true);
    s.PullCoinsTo(&s.swipe->Leader()->gameObject());
    long allocations = 0;
    double inFlight = 0;
    int samples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Steer();
        s.TopUpCoins(nullptr);
        if (s.frame % 30 == 0) {
            inFlight += s.InFlight();
            ++samples;
        }
        long before = g_allocations.load();
        state.ResumeTiming();
        s.harness->Step();
        allocations += g_allocations.load() - before;
    }
    Counters(state, allocations, inFlight, samples);
    s.coinTarget = kCoins;
}
// 250 coins, and none: the difference is what the coins cost.
BENCHMARK(BM_HeavyFrame)->Arg(kCoins)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_MagnetFrame(benchmark::State& state) {
    Stage& s = *g_stage;
    s.Fight(false);
    for (int i = 0; i < 180; ++i) {  // the last shots land and burst
        s.Steer();
        s.harness->Step();
    }
    // The heroes collect nothing here (a coin the lure leads across the chain stays), so the frame
    // creates and destroys nothing.
    s.Retag("LuredCoin");
    // Nor do coins expire (as after a win), so none is laid out again during the run.
    GameManager::isWin = true;
    for (GameObject* c : s.Coins()) c->GetComponent<FoodDrop>()->CancelInvoke(FoodDrop::kDestroyObject);
    s.PullCoinsTo(s.lure);
    s.TopUpCoins(s.lure);
    s.harness->Step();
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Steer();
        s.TopUpCoins(s.lure);
        long before = g_allocations.load();
        state.ResumeTiming();
        s.harness->Step();
        allocations += g_allocations.load() - before;
    }
    Counters(state, allocations, s.InFlight(), 1);
    s.Retag("Coin");
    GameManager::isWin = false;
    s.Fight(true);
    s.PullCoinsTo(&s.swipe->Leader()->gameObject());
}
BENCHMARK(BM_MagnetFrame)->Unit(benchmark::kMicrosecond);

void BM_InstanceCoin(benchmark::State& state) {
    Stage& s = *g_stage;
    long allocations = 0;
    long made = 0;
    for (auto _ : state) {
        long before = g_allocations.load();
        GameObject* coin = s.drops->DropCoin({0.f, 9.f, 0.f});
        benchmark::DoNotOptimize(coin);
        Destroy(coin);
        allocations += g_allocations.load() - before;
        // A frame now and then frees what was destroyed, as in play.
        if (++made % 50 == 0) {
            state.PauseTiming();
            s.harness->Step();
            state.ResumeTiming();
        }
    }
    state.counters["allocs/coin"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InstanceCoin)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    Stage stage;
    if (!Build(stage)) {
        std::fprintf(stderr, "bench_pickups: the heavy stage could not be built\n");
        return 1;
    }
    g_stage = &stage;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
