#include "core/util/expression/EvaluateExpression.h"
#include "core/util/expression/Expression.h"
#include "core/util/expression/SymbolTable.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr int kEvaluations = 100000;
const std::string kText = "value * 2 + sin(value)";

// An attribute expression pulled while its input changes every frame: every call meets a new value.
void expressionOverDistinctValues(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        for (int i = 0; i < kEvaluations; ++i)
            benchmark::DoNotOptimize(orrery::evaluateExpression(kText, error, {{"value", i * 0.001}}));
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(expressionOverDistinctValues)->Unit(benchmark::kMillisecond);

// The same attribute pulled again with an unchanged input.
void expressionOverOneValue(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        for (int i = 0; i < kEvaluations; ++i)
            benchmark::DoNotOptimize(orrery::evaluateExpression(kText, error, {{"value", 0.5}}));
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(expressionOverOneValue)->Unit(benchmark::kMillisecond);

// What every new value would cost if it compiled afresh: the price the cache's slots avoid.
void expressionCompiledPerValue(benchmark::State& state) {
    using namespace orrery::expression;
    for (auto _ : state) {
        for (int i = 0; i < kEvaluations; ++i) {
            double value = i * 0.001;
            SymbolTable symbols;
            symbols.addConstants();
            symbols.addVariable("value", value, false);
            ExpressionError error;
            benchmark::DoNotOptimize(Expression::compile(kText, symbols, error)->value());
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}
BENCHMARK(expressionCompiledPerValue)->Unit(benchmark::kMillisecond);

} // namespace
