// The cost of one save of the game's progress: 24 changed keys (17 ints, 7 JSON/Base64 strings of
// the sizes the game writes) committed in one durable transaction. Target: 2 ms or less.
// Measured in wall time, since the cost is mostly waiting for the disk to confirm the write.
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::PlayerPrefs;

namespace {

void BM_SaveProgress(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "herochain-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    if (!PlayerPrefs::Open(dir / "prefs.sqlite")) {
        state.SkipWithError("the store cannot be saved in the temp folder");
        return;
    }
    const std::string heroes(900, 'h'), missions(2400, 'm'), arrays(40, 'A');
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < 17; ++i) PlayerPrefs::SetInt("int_" + std::to_string(i), generation + i);
        for (int i = 0; i < 4; ++i) PlayerPrefs::SetString("array_" + std::to_string(i), arrays + std::to_string(generation));
        PlayerPrefs::SetString("ListHeroInfo", heroes + std::to_string(generation));
        PlayerPrefs::SetString("ListMissionSystem", missions + std::to_string(generation));
        PlayerPrefs::SetString("listHeroBattle", std::to_string(generation));
        if (!PlayerPrefs::Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveProgress)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
