#include "include/core/SkPath.h"
#include "src/raster/Rasterizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Takes the coverage and drops it, so only scan conversion is timed.
class NullSink : public skc::SpanSink {
public:
    void blitRun(int, int, int count, uint8_t coverage) override { fSum += uint64_t(count) * coverage; }
    void blitCoverage(int, int, int count, const uint8_t* coverage) override {
        fSum += uint64_t(count) + coverage[0];
    }
    uint64_t fSum = 0;
};

const SkIRect kFrame = SkIRect::MakeWH(1920, 1080);

// 2,000 anti-aliased circles of radius 20 spread over a 1920x1080 frame.
void BM_FillCircles(benchmark::State& state) {
    std::vector<SkPath> circles;
    for (int i = 0; i < 2000; ++i) {
        circles.push_back(
            SkPath::Circle(float((i * 97) % 1900) + 10.5f, float((i * 61) % 1060) + 10.25f, 20));
    }
    NullSink sink;
    for (auto _ : state) {
        for (const SkPath& circle : circles) {
            skc::fillPath(circle, kFrame, true, sink);
        }
    }
    benchmark::DoNotOptimize(sink.fSum);
}
BENCHMARK(BM_FillCircles)->Unit(benchmark::kMillisecond);

// A 1,000-point star filling most of the frame, even-odd, anti-aliased.
void BM_FillStar(benchmark::State& state) {
    std::vector<SkPoint> points;
    for (int i = 0; i < 1000; ++i) {
        const double angle = 2 * M_PI * i / 1000;
        const double radius = i % 2 ? 200 : 520;
        points.push_back({float(960 + radius * std::cos(angle)), float(540 + radius * std::sin(angle))});
    }
    SkPath star = SkPath::Polygon(points.data(), int(points.size()), true, SkPathFillType::kEvenOdd);
    NullSink sink;
    for (auto _ : state) {
        skc::fillPath(star, kFrame, true, sink);
    }
    benchmark::DoNotOptimize(sink.fSum);
}
BENCHMARK(BM_FillStar)->Unit(benchmark::kMillisecond);

} // namespace
