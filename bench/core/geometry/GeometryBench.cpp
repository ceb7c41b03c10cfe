#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathContains.h"
#include "core/geometry/PathMeasure.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A closed star-like polyline of n points, the size of a detailed text or mesh outline.
orrery::Path outline(int n) {
    std::vector<num2<double>> pts;
    pts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        const double r = 100.0 + 30.0 * std::sin(a * 7);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    orrery::Path p;
    p.addPolygon(pts);
    p.close();
    return p;
}

// Re-mapping a mesh outline must stay linear in its point count.
void transformOutline(benchmark::State& state) {
    const orrery::Path source = outline(static_cast<int>(state.range(0)));
    const SkMatrix m = SkMatrix::RotateDeg(12).postTranslate(5, 7);
    for (auto _ : state) {
        orrery::Path copy = source;
        copy.transform(m);
        benchmark::DoNotOptimize(copy);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(transformOutline)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

// Keyframe evaluation solves one cubic per call.
void keyframeTiming(benchmark::State& state) {
    const Bezier segment = Bezier::Make({0, 0}, {4.2, 0}, {5.8, 10}, {10, 10});
    double u = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(segment.pointAtX(u));
        u = u >= 1 ? 0 : u + 0.001;
    }
}
BENCHMARK(keyframeTiming);

// Sampling along a path: the segments and length tables are built once, then each query walks them.
void pointsAlongPath(benchmark::State& state) {
    const orrery::Path source = outline(1024);
    for (auto _ : state) {
        orrery::PathMeasure measure(source);
        for (int i = 0; i <= 100; ++i) {
            benchmark::DoNotOptimize(measure.pointAtPercent(i / 100.0));
        }
    }
}
BENCHMARK(pointsAlongPath);

// The scatter functions test many candidate points against one resampled path.
void insideTest(benchmark::State& state) {
    const orrery::PathContains index(outline(1024), 5);
    double x = -150;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.contains({x, 3}));
        x = x > 150 ? -150 : x + 1.7;
    }
}
BENCHMARK(insideTest);

} // namespace
