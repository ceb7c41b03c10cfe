#include "core/values/Num.h"
#include "core/values/Var.h"

#include <benchmark/benchmark.h>

namespace {

// Passing values around by copy must stay at the cost of one reference-count increment.
void copyVar(benchmark::State& state) {
    const Var source(num2<double>{1, 2});
    for (auto _ : state) {
        Var copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(copyVar);

// The in-place read is one type comparison and no allocation.
void readPointer(benchmark::State& state) {
    const Var source(num2<double>{1, 2});
    for (auto _ : state)
        benchmark::DoNotOptimize(source.as_ptr<num2<double>>());
}
BENCHMARK(readPointer);

// The numeric reads make a few type comparisons and allocate nothing.
void readNumberAcrossTypes(benchmark::State& state) {
    const Var source(short(7));
    for (auto _ : state)
        benchmark::DoNotOptimize(source.as<double>());
}
BENCHMARK(readNumberAcrossTypes);

void copyIntoConverting(benchmark::State& state) {
    const Var source(2.5);
    Var target(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(source.copy_into(target));
}
BENCHMARK(copyIntoConverting);

} // namespace
