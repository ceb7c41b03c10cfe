#include "bench/skcompat/BenchScene.h"
#include "bench/skcompat/MeanderPath.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"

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

// A 100,000-point line with a little noise, stroked with miter joins: the stroker moves the last point
// of its outline at almost every join.
void BM_StrokeNoisyLineMiterJoins(benchmark::State& state) {
    BenchRandom r(8);
    SkPath path;
    for (int i = 0; i < 100000; ++i) {
        const SkPoint p = {float(i) * 0.0192f, 540 + r.coordinate(1) - 0.5f};
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    SkPaint paint;
    paint.setStyle(SkPaint::kStroke_Style);
    paint.setStrokeWidth(2);
    paint.setStrokeJoin(SkPaint::kMiter_Join);
    SkPath out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(paint.getFillPath(path, &out));
    }
}
BENCHMARK(BM_StrokeNoisyLineMiterJoins)->Unit(benchmark::kMillisecond);

// Every point of a 100,000-point path moved once, then the bounds asked for.
void BM_MoveEveryPointOfLongPath(benchmark::State& state) {
    constexpr int kPoints = 100000;
    SkPath path;
    for (int i = 0; i < kPoints; ++i) {
        const SkPoint p = {float(i % 1000), float(i / 1000)};
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    float shift = 0;
    for (auto _ : state) {
        shift += 1;
        for (int i = 0; i < kPoints; ++i) {
            path.setPt(i, float(i % 1000) + shift, float(i / 1000));
        }
        benchmark::DoNotOptimize(path.getBounds());
    }
}
BENCHMARK(BM_MoveEveryPointOfLongPath)->Unit(benchmark::kMillisecond);

} // namespace
