// Physics queries in a stage-sized world: 300 colliders (two thirds circles, one third turned boxes,
// one in five on a Rigidbody2D) spread over a 22 × 22 field. Each query starts from one of 256
// prepared places, so the broad-phase is not always asked the same thing. The queries include their
// own check that no transform moved (BM_SyncTransforms measures that part alone).
#include "platform/app/Harness.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr int kColliders = 300;
constexpr float kHalfField = 11.f;
constexpr size_t kPlaces = 256;

// The same index k picks a start in places and a direction in directions, so each cast is a fixed
// pair. movers holds plain pointers and owns nothing; its objects must outlive the run.
struct Scene {
    std::array<Vector2, kPlaces> places;
    std::array<Vector2, kPlaces> directions;
    std::vector<GameObject*> movers;
};

// Benchmarks made by the macro receive only the state, so they reach the world through this
// pointer. main sets it before running them and clears it afterwards.
Scene* g_scene = nullptr;

// Fills the world, so the harness must already exist. The fixed seed repeats the same layout, but
// all values come from one generator: adding, removing or reordering a draw shifts every later one
// and makes timings incomparable with earlier runs.
void Build(Scene& scene) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> field(-kHalfField, kHalfField), unit(0.f, 1.f);
    const char* layers[] = {"Enemy", "Coin", "Wall", "Hero"};
    for (int i = 0; i < kColliders; ++i) {
        GameObject* o = GameObject::Create("thing");
        o->transform().SetLocalPosition({field(rng), field(rng), 0.f});
        // The four layers take turns, 75 colliders each.
        o->layer = LayerMask::NameToLayer(layers[i % 4]);
        // Indices 0, 5, ... 295 give 60 bodies. Of these, 20 also meet the box test below (5, 20,
        // 35, ...), so both shapes move.
        if (i % 5 == 0) {
            o->AddComponent<Rigidbody2D>();
            scene.movers.push_back(o);
        }
        if (i % 3 == 2) {
            o->transform().SetLocalRotation(360.f * unit(rng));
            o->AddComponent<BoxCollider2D>()->SetSize({0.5f + 0.7f * unit(rng), 0.5f + 0.7f * unit(rng)});
        } else {
            o->AddComponent<CircleCollider2D>()->SetRadius(0.3f + 0.3f * unit(rng));
        }
    }
    for (size_t i = 0; i < kPlaces; ++i) {
        scene.places[i] = {field(rng), field(rng)};
        // A random angle over the full turn gives a vector of length 1, so the cast distances
        // below are in world units.
        float a = 2.f * Mathf::PI * unit(rng);
        scene.directions[i] = {std::cos(a), std::sin(a)};
    }
}

void BM_OverlapCircleAllIntoVector(benchmark::State& state) {
    std::vector<Collider2D*> found;
    // The buffer is made once and reused by each query, which keeps its allocation out of the
    // timing; the variant below takes a returned result instead.
    found.reserve(64);
    size_t i = 0, total = 0;
    for (auto _ : state) {
        total += Physics2D::OverlapCircleAll(g_scene->places[i++ % kPlaces], 1.5f, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = benchmark::Counter(double(total) / double(state.iterations()));
}
BENCHMARK(BM_OverlapCircleAllIntoVector);

void BM_OverlapCircleAll(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCircleAll(g_scene->places[i++ % kPlaces], 1.5f));
}
BENCHMARK(BM_OverlapCircleAll);

void BM_OverlapCircleEnemyMask(benchmark::State& state) {
    // The layer name is looked up once, outside the timed loop.
    const int enemies = LayerMask::GetMask({"Enemy"});
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapCircle(g_scene->places[i++ % kPlaces], 1.5f, enemies));
}
BENCHMARK(BM_OverlapCircleEnemyMask);

void BM_CircleCast(benchmark::State& state) {
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        size_t k = i++ % kPlaces;
        RaycastHit2D hit = Physics2D::CircleCast(g_scene->places[k], 0.5f, g_scene->directions[k], 5.f);
        // Summed hits over iterations give a share between 0 and 1.
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_CircleCast);

void BM_CircleCastAll(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        size_t k = i++ % kPlaces;
        benchmark::DoNotOptimize(Physics2D::CircleCastAll(g_scene->places[k], 0.5f, g_scene->directions[k], 5.f));
    }
}
BENCHMARK(BM_CircleCastAll);

void BM_Raycast(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        size_t k = i++ % kPlaces;
        benchmark::DoNotOptimize(Physics2D::Raycast(g_scene->places[k], g_scene->directions[k], 8.f));
    }
}
BENCHMARK(BM_Raycast);

void BM_SyncTransforms(benchmark::State& state) {
    for (auto _ : state) Physics2D::SyncTransforms();
}
BENCHMARK(BM_SyncTransforms);

// A whole frame of the engine in which the 60 bodies are moved by their transforms.
void BM_FrameWithSixtyMovers(benchmark::State& state, Harness* harness) {
    float t = 0.f;
    for (auto _ : state) {
        t += 1.f / 60.f;
        for (size_t k = 0; k < g_scene->movers.size(); ++k) {
            Transform& tr = g_scene->movers[k]->transform();
            Vector3 at = tr.localPosition();
            // Steps of 0.05 at 60 frames per second make a speed of 3 units per second, turning
            // one radian per second: by these steps alone, a circle of radius 3 every 377 frames
            // or so. Adding k puts the bodies out of phase.
            at.x += 0.05f * std::sin(t + float(k));
            at.y += 0.05f * std::cos(t + float(k));
            tr.SetLocalPosition(at);
        }
        harness->Step();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    auto harness = std::make_unique<Harness>();
    Scene scene;
    Build(scene);
    // One frame before timing lets the new objects go through their first step.
    harness->Step();
    g_scene = &scene;
    // Registered by hand because it needs the harness as an argument. It comes after the macro
    // registrations and so runs last by default, leaving the queries the layout before its bodies
    // are moved.
    benchmark::RegisterBenchmark("BM_FrameWithSixtyMovers", BM_FrameWithSixtyMovers, harness.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_scene = nullptr;
    return 0;
}
