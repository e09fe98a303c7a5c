// The good bot plays a whole stage 15 from the maxed profile headless, in this process, one core:
// how many times faster than real time the stage runs, and what a frame costs (logic, physics and
// the bot together), overall and in the heaviest ten seconds of the stage (the window of 600
// frames with the highest mean cost). Prints numbers; it fails on nothing. The last line's outcome
// checksum (each seed's frames, kills and the bot's requests) tells whether a change of speed also
// changed what the seeded stages do. Speeds are given twice: by the wall clock, and by the CPU time
// the process used (what one core does, whatever else the machine runs: on a shared machine with
// more runnable work than cores, the wall clock also counts the time the bench waited for a core).
//   bench_autoplay [SEEDS] [STAGE]     (defaults: 5 seeds, stage 15)
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/autoplay/AutoPlayer.h"
#include "gameplay/autoplay/Profile.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/app/Harness.h"
#include "platform/util/Log.h"

#include "BenchData.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

struct Kills {
    int n = 0;
    void On(const EventParam&) { ++n; }
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int stage = argc > 2 ? std::atoi(argv[2]) : 15;
    platform::Log::SetQuiet(true);
    std::vector<double> speeds, p50s, p99s, heavyP50s, heavyP99s, replaySpeeds, cpuSpeeds, replayCpuSpeeds;
    uint64_t outcome = 1469598103934665603ull;  // FNV-1a over every seed's frames, kills and requests
    auto mix = [&outcome](long long v) {
        for (int b = 0; b < 8; ++b) outcome = (outcome ^ static_cast<uint64_t>((v >> (8 * b)) & 0xff)) * 1099511628211ull;
    };
    for (int seed = 1; seed <= seeds; ++seed) {
      std::vector<ReplayRequest> requests;
      for (int pass = 0; pass < 2; ++pass) {  // the bot plays; then its requests alone, replayed
        if (!bench_data::Fresh()) return std::fprintf(stderr, "the data tables do not load\n"), 1;
        Profile::Named("maxed")->Apply(stage);
        auto harness = std::make_unique<platform::Harness>(platform::HarnessOptions{.seed = static_cast<uint64_t>(seed)});
        if (!harness->LoadScene("GamePlay")) return 1;
        harness->Step();
        auto* swipe = harness->engine().FindObjectOfType<SwipeHeroes>();
        auto* hud = harness->engine().FindObjectOfType<UIGamePlay>();
        auto* bot = swipe->gameObject().AddComponent<AutoPlayer>();
        bot->Configure(pass == 0 ? AutoPlayer::Mode::Bot : AutoPlayer::Mode::Replay, BotStrength::Good, static_cast<uint64_t>(seed));
        if (pass == 0) bot->onRequest = [&requests](const ReplayRequest& r) { requests.push_back(r); };
        else bot->script = requests;
        Kills kills;
        EventManager::RegisterListener(Events::EnemiesKiller, &kills, &Kills::On);
        std::vector<double> frames;
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const long limit = 60L * 60 * 8;
        while (!hud->isLose && !GameManager::isWin && kills.n < hud->maxEnemies && static_cast<long>(frames.size()) < limit) {
            const auto t0 = std::chrono::steady_clock::now();
            harness->Step();
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const double game = static_cast<double>(frames.size()) / 60.0;
        // The heaviest 600 frames in a row.
        size_t heavy = 0;
        double best = -1, sum = 0;
        const size_t w = std::min<size_t>(600, frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            sum += frames[i];
            if (i >= w) sum -= frames[i - w];
            if (i + 1 >= w && sum > best) best = sum, heavy = i + 1 - w;
        }
        std::vector<double> window(frames.begin() + static_cast<long>(heavy), frames.begin() + static_cast<long>(heavy + w));
        if (pass == 1) {
            std::printf("        the same stage replayed without the bot's thinking: %.0fx real time, %.0fx per CPU second (%ld frames)\n",
                        game / wall, game / cpu, static_cast<long>(frames.size()));
            replayCpuSpeeds.push_back(game / cpu);
            replaySpeeds.push_back(game / wall);
            EventManager::RemoveListener(Events::EnemiesKiller, &kills, &Kills::On);
            harness.reset();
            continue;
        }
        std::printf("seed %d: stage %d %s after %.0f s of game time (%d kills of %d) in %.2f s: %.0fx real time, %.0fx per CPU second; frame p50 %.1f us, "
                    "p99 %.1f us; heaviest 10 s from %.0f s: p50 %.1f us, p99 %.1f us\n",
                    seed, stage, hud->isLose ? "lost" : kills.n >= hud->maxEnemies ? "won" : "undecided", game, kills.n,
                    hud->maxEnemies, wall, game / wall, game / cpu, Quantile(frames, 0.5), Quantile(frames, 0.99), heavy / 60.0,
                    Quantile(window, 0.5), Quantile(window, 0.99));
        mix(static_cast<long long>(frames.size()));
        mix(kills.n);
        for (const ReplayRequest& r : requests) mix(r.frame * 64 + static_cast<int>(r.kind) * 16 + static_cast<int>(r.direction));
        speeds.push_back(game / wall);
        cpuSpeeds.push_back(game / cpu);
        p50s.push_back(Quantile(frames, 0.5));
        p99s.push_back(Quantile(frames, 0.99));
        heavyP50s.push_back(Quantile(window, 0.5));
        heavyP99s.push_back(Quantile(window, 0.99));
        EventManager::RemoveListener(Events::EnemiesKiller, &kills, &Kills::On);
        harness.reset();
      }
    }
    std::printf("median over %d seeds: %.0fx real time, %.0fx per CPU second (%.0fx and %.0fx replayed without the bot); frame p50 %.1f us, p99 %.1f us; heaviest 10 s: p50 %.1f us, p99 %.1f us; outcome checksum %016llx\n",
                seeds, Quantile(speeds, 0.5), Quantile(cpuSpeeds, 0.5), Quantile(replaySpeeds, 0.5), Quantile(replayCpuSpeeds, 0.5), Quantile(p50s, 0.5), Quantile(p99s, 0.5), Quantile(heavyP50s, 0.5),
                Quantile(heavyP99s, 0.5), static_cast<unsigned long long>(outcome));
    return 0;
}
