#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// 1,000 cubic segments meandering across a 1920 by 1080 frame.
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

void BM_StrokeCubicsRoundJoins(benchmark::State& state) {
    const SkPath path = meander();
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
