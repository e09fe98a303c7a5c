// Frame cost of stepping many live tweens (transform and value tweens, endless loops so that the
// count stays steady), and heap allocations per frame, counted with a replacement operator new.
#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/time/Tween.h"

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>


using namespace platform;

namespace {

struct Widget : Component {
    float alpha = 1.f;
};

void SteadyTweens(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = GameObject::Create("obj");
        auto* w = o->AddComponent<Widget>();
        Tween::Move(o, {5.f, 3.f}, 1.f).Loops(-1, LoopType::Yoyo);
        Tween::Scale(o, {2.f, 2.f, 1.f}, 0.5f).Ease(Ease::OutBack).Loops(-1, LoopType::Restart);
        Tween::Float(w, 1.f, 0.f, 0.25f, [w](float a) { w->alpha = a; }).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
    }
    harness.Step(2);
    long before = g_allocations.load();
    for (auto _ : state) harness.Step();
    state.counters["tweens"] = static_cast<double>(3 * state.range(0));
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SteadyTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Short tweens that end and are replaced from their completion call: the churn of a busy stage.
void ChurningTweens(benchmark::State& state) {
    Harness harness;
    struct Relay {
        static void Start(GameObject* o) {
            Tween::MoveLocal(o, {1.f, 0.f}, 0.1f).OnComplete([o] {
                o->transform().SetLocalPosition(Vector3::zero());
                Start(o);
            });
        }
    };
    for (int i = 0; i < state.range(0); ++i) Relay::Start(GameObject::Create("obj"));
    harness.Step(2);
    for (auto _ : state) harness.Step();
    state.counters["tweens"] = static_cast<double>(state.range(0));
}
BENCHMARK(ChurningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
