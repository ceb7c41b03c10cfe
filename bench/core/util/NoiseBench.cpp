#include "core/util/NoiseGenerator.h"

#include <benchmark/benchmark.h>

namespace {

// A noise node evaluates one sample per point of its mesh, per frame.
void noiseSample(benchmark::State& state) {
    NoiseGenerator g;
    g.setNoiseType(static_cast<NoiseGenerator::NoiseType>(state.range(0)));
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.getNoise3D(x, x * 0.7, 13.0));
        x += 0.37;
    }
}
BENCHMARK(noiseSample)
    ->Arg(NoiseGenerator::SimplexFractal)
    ->Arg(NoiseGenerator::ValueFractal)
    ->Arg(NoiseGenerator::CubicFractal)
    ->Arg(NoiseGenerator::Cellular);

// The script noise functions re-seed only when the seed changes, because seeding costs this.
void reseed(benchmark::State& state) {
    NoiseGenerator g;
    int32_t seed = 0;
    for (auto _ : state) {
        g.setSeed(++seed);
        benchmark::DoNotOptimize(g.permutation());
    }
}
BENCHMARK(reseed);

} // namespace
