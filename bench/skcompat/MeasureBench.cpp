#include "bench/skcompat/MeanderPath.h"
#include "include/core/SkPathMeasure.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MeasureCubics(benchmark::State& state) {
    const SkPath path = meanderPath();
    for (auto _ : state) {
        SkPathMeasure measure(path, false);
        const float length = measure.getLength();
        SkPoint pos;
        SkVector tan;
        for (int i = 0; i <= 100; ++i) {
            benchmark::DoNotOptimize(measure.getPosTan(length * i / 100, &pos, &tan));
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_MeasureCubics)->Unit(benchmark::kMillisecond);

} // namespace
