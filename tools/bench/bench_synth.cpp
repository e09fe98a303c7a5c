// Start-up cost of the synthesiser. Synth::BuildAll is what start-up waits for: every effect
// (rendered in parallel) while the music loops start rendering on worker threads; the target
// for it is 150 ms in a Release build. The second number is the time until the music is ready
// too, and the per-clip numbers show where the time goes (each on one thread).
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include <string>

using platform::AudioClip;
using platform::Synth;

static void BuildAllAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        AudioClip::ClearRegistry();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Synth::BuildAll());
        state.PauseTiming();
        for (std::string_view name : Synth::MusicNames()) AudioClip::Find(name);  // not counted
        state.ResumeTiming();
    }
    state.SetLabel("target 150 ms");
}
BENCHMARK(BuildAllAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BuildAllUntilTheMusicIsReady(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        AudioClip::ClearRegistry();
        state.ResumeTiming();
        Synth::BuildAll();
        for (std::string_view name : Synth::MusicNames()) benchmark::DoNotOptimize(AudioClip::Find(name));
    }
}
BENCHMARK(BuildAllUntilTheMusicIsReady)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BuildOneClip(benchmark::State& state, std::string name) {
    for (auto _ : state) benchmark::DoNotOptimize(Synth::Build(name));
}

int main(int argc, char** argv) {
    platform::Log::SetQuiet(true);
    for (auto names : {Synth::EffectNames(), Synth::MusicNames()}) {
        for (std::string_view name : names) {
            benchmark::RegisterBenchmark(("BuildOneClip/" + std::string(name)).c_str(), BuildOneClip, std::string(name))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
