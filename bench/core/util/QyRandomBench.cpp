#include "core/util/QyRandom.h"

#include <benchmark/benchmark.h>

namespace {

// A distribution of a million points draws one indexed value per point.
void indexedRandomDraws(benchmark::State& state) {
    constexpr int kDraws = 1000000;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i)
            benchmark::DoNotOptimize(QyRandom::random(-1.0, 1.0, i, 1234, 7));
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(indexedRandomDraws)->Unit(benchmark::kMillisecond);

} // namespace
