#include "bench/skcompat/MeanderPath.h"
#include "include/core/SkPaint.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StrokeCubicsRoundJoins(benchmark::State& state) {
    const SkPath path = meanderPath();
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(6);
    paint.setStrokeJoin(SkPaint::kRound_Join);
    paint.setStrokeCap(SkPaint::kRound_Cap);
    SkPath out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(paint.getFillPath(path, &out));
    }
}
BENCHMARK(BM_StrokeCubicsRoundJoins)->Unit(benchmark::kMillisecond);

} // namespace
