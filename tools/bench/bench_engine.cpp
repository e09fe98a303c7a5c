// Frame cost of the engine core: an idle frame with many objects, and stepping many live routines.
// Heap allocations per frame are counted with a replacement operator new.
//
//   ScheduledCalls     a frame in which 100 components each schedule a call and the calls of the
//                      frame before run (Invoke, then the call due); allocs/frame counts the engine's
//                      own (0 once its entries are made)
//   DestroyTree        destroying an object with two children and a sprite (the object is made
//                      untimed and uncounted before each destroy); allocs/destroy is the engine's
//   DrawableToggle     deactivating and activating an object with a sprite (the render module
//                      takes it out of its drawn list and back); allocs/toggle
#include "platform/app/Harness.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>


using namespace platform;

namespace {

struct Idle : Component {
    float t = 0.f;
    void Update() override { t += 1.f; }
};
struct Quiet : Component {};

struct Walker : Component {
    int steps = 0;
    Routine Run() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

void IdleFrame(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = GameObject::Create("obj");
        o->AddComponent<Idle>();
        o->AddComponent<Quiet>();
    }
    harness.Step(2);
    long before = g_allocations.load();
    for (auto _ : state) harness.Step();
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(IdleFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

void RoutinesFrame(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = GameObject::Create("walker")->AddComponent<Walker>();
        w->StartRoutine(w->Run());
    }
    harness.Step(2);
    long before = g_allocations.load();
    for (auto _ : state) harness.Step();
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(RoutinesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct Scheduler : Component {
    int calls = 0;
    void Update() override {
        Invoke("Tick", 0.f, [this] { ++calls; });
    }
};

void ScheduledCalls(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < 100; ++i) GameObject::Create("scheduler")->AddComponent<Scheduler>();
    harness.Step(2);
    long before = g_allocations.load();
    for (auto _ : state) harness.Step();
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(ScheduledCalls)->Unit(benchmark::kMicrosecond);

GameObject* MakeSpriteTree() {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Idle>();
    for (int i = 0; i < 2; ++i) GameObject::Create("child", &root->transform())->AddComponent<SpriteRenderer>("Item/Glow");
    return root;
}

void DestroyTree(benchmark::State& state) {
    Harness harness;
    harness.engine().Module<RenderModule>();
    harness.Step(2);
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* o = MakeSpriteTree();
        harness.Step();
        long before = g_allocations.load();
        state.ResumeTiming();
        Destroy(o);
        harness.Step();
        allocations += g_allocations.load() - before;
    }
    state.counters["allocs/destroy"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(DestroyTree)->Unit(benchmark::kMicrosecond);

void DrawableToggle(benchmark::State& state) {
    Harness harness;
    harness.engine().Module<RenderModule>();
    for (int i = 0; i < 100; ++i) MakeSpriteTree();  // a list of some length to take them from
    GameObject* o = MakeSpriteTree();
    harness.Step(2);
    long before = g_allocations.load();
    for (auto _ : state) {
        o->SetActive(false);
        o->SetActive(true);
    }
    state.counters["allocs/toggle"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(DrawableToggle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
