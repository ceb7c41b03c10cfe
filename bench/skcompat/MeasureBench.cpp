#include "include/core/SkPath.h"
#include "include/core/SkPathMeasure.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The stroking benchmark's path: 1,000 cubic segments across a 1920 by 1080 frame.
SkPath meander() {
    SkPath p;
    p.moveTo(0, 540);
    for (int i = 0; i < 1000; ++i) {
        const float x = 1.92f * (i + 1);
        const float y = 540 + 400 * std::sin(i * 0.37f);
        p.cubicTo(x - 1.2f, y - 150, x - 0.6f, y + 150, x, y);
    }
    return p;
}

void BM_MeasureCubics(benchmark::State& state) {
    const SkPath path = meander();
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
