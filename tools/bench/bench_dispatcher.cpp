// The main-thread dispatcher's per-frame cost: a drain with nothing queued (what every frame pays),
// and a drain of a frame's worth of queued actions. The services themselves do no work per frame.
#include "platform/app/Harness.h"
#include "services/MainThreadDispatcher.h"

#include <benchmark/benchmark.h>

namespace {

void EmptyDrain(benchmark::State& state) {
    platform::Harness harness;
    MainThreadDispatcher::Init(nullptr);
    harness.Step(2);
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    for (auto _ : state) dispatcher->Drain();
}
BENCHMARK(EmptyDrain)->Unit(benchmark::kNanosecond);

void DrainOfQueuedActions(benchmark::State& state) {
    platform::Harness harness;
    MainThreadDispatcher::Init(nullptr);
    harness.Step(2);
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) MainThreadDispatcher::Enqueue([&ran] { ++ran; });
        dispatcher->Drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrainOfQueuedActions)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
