// parseCSV of a table of 100,000 rows and 10 columns of numbers with a header.
#include "core/scene/assets/CsvAsset.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

std::string table() {
    std::string text = "c0,c1,c2,c3,c4,c5,c6,c7,c8,c9\n";
    for (int row = 0; row < 100000; ++row) {
        for (int column = 0; column < 10; ++column) {
            text += std::to_string(row * 10 + column) + "." + std::to_string((row + column) % 100);
            text += column < 9 ? ',' : '\n';
        }
    }
    return text;
}

void BM_ParseCsv100kRows10Columns(benchmark::State& state) {
    const std::string text = table();
    for (auto _ : state) {
        std::istringstream input(text);
        CsvAsset asset;
        asset.parseCSV(input);
        benchmark::DoNotOptimize(asset.json.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations()) * 100000, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ParseCsv100kRows10Columns)->Unit(benchmark::kMillisecond);
