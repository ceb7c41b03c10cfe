#include "include/core/SkPath.h"
#include "include/pathops/SkPathOps.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A closed wavy ring of n cubic-smooth points around (cx, cy).
SkPath wavyRing(int n, float cx, float cy, float radius, float wave) {
    SkPath p;
    auto at = [&](int i) {
        const float a = 6.2831853f * i / n;
        const float r = radius + wave * std::sin(a * 7);
        return SkPoint::Make(cx + r * std::cos(a), cy + r * std::sin(a));
    };
    p.moveTo(at(0));
    for (int i = 0; i < n; ++i) {
        const SkPoint a = at(i);
        const SkPoint b = at(i + 1);
        const SkPoint mid = {(a.fX + b.fX) / 2, (a.fY + b.fY) / 2};
        p.quadTo(a, mid);
    }
    p.close();
    return p;
}

// A self-intersecting polyline: a star whose n points skip ahead by a prime stride.
SkPath tangledStar(int n) {
    SkPath p;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * float((i * 337) % n) / n;
        const float r = 400 + 100 * std::sin(float(i));
        const SkPoint pt = {500 + r * std::cos(a), 500 + r * std::sin(a)};
        if (i == 0) {
            p.moveTo(pt);
        } else {
            p.lineTo(pt);
        }
    }
    p.close();
    return p;
}

void BM_OpUnionCurvedPaths(benchmark::State& state) {
    const SkPath a = wavyRing(100, 300, 300, 200, 30);
    const SkPath b = wavyRing(100, 420, 340, 180, 25);
    SkPath result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Op(a, b, kUnion_SkPathOp, &result));
    }
}
BENCHMARK(BM_OpUnionCurvedPaths);

void BM_SimplifySelfIntersecting(benchmark::State& state) {
    const SkPath star = tangledStar(1000);
    SkPath result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Simplify(star, &result));
    }
}
BENCHMARK(BM_SimplifySelfIntersecting)->Unit(benchmark::kMillisecond);

} // namespace
