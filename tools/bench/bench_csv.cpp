// Start-up cost of the balance tables: reading and parsing all four, and splitting lines alone.
#include "core/CSVReader.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>

static void BM_LoadShippedTables(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    // The folder comes from the build as HEROCHAIN_ASSETS_DIR, so the benchmark does not depend on
    // the working directory.
    const auto dir = std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data";
    for (auto _ : state) {
        // Making the reader inside the loop keeps one pass's parsed tables from reaching the next.
        CSVReader reader;
        auto result = reader.LoadDataGame(dir);
        benchmark::DoNotOptimize(result.ok());
    }
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMicrosecond);

static void BM_SplitCsvLine(benchmark::State& state) {
    // The quoted field holds a comma and doubled quotes: cutting at every comma would give 11
    // pieces, not 10 fields.
    const std::string line = "7,17,95,\"a, quoted \"\"field\"\"\",0.9,6,0,2.6,13,0.3\r";
    for (auto _ : state) benchmark::DoNotOptimize(CSVReader::SplitCsvLine(line));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_SplitCsvLine);

BENCHMARK_MAIN();
