// Frame cost of the engine core: an idle frame with many objects, and stepping many live routines.
// Heap allocations per frame are counted with a replacement operator new.
#include "platform/app/Harness.h"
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

}  // namespace

BENCHMARK_MAIN();
