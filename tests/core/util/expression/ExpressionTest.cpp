#include "core/util/expression/Expression.h"

#include "core/util/expression/SymbolTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using orrery::expression::Expression;
using orrery::expression::ExpressionError;
using orrery::expression::SymbolTable;

// The way a distribution evaluates one text per point: x and y carry over between runs.
TEST(Expression, AssignableVariablesCarryOverBetweenRuns) {
    double x = 0, y = 0, i = 0, count = 3;
    SymbolTable symbols;
    ASSERT_TRUE(symbols.addVariable("count", count));
    ASSERT_TRUE(symbols.addVariable("x", x));
    ASSERT_TRUE(symbols.addVariable("y", y));
    ASSERT_TRUE(symbols.addVariable("i", i));
    symbols.addConstants();
    ExpressionError error;
    const auto expression = Expression::compile("x := x + 5; y := i * count", symbols, error);
    ASSERT_TRUE(expression) << error.text();
    std::vector<std::pair<double, double>> points;
    for (i = 0; i < count; ++i) {
        expression->value();
        points.emplace_back(x, y);
    }
    EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{5, 0}, {10, 3}, {15, 6}}));
}

TEST(Expression, LocalVariablesStartAfreshEachRun) {
    SymbolTable symbols;
    ExpressionError error;
    const auto expression = Expression::compile("var n; n += 1", symbols, error);
    ASSERT_TRUE(expression);
    EXPECT_EQ(expression->value(), 1.0);
    EXPECT_EQ(expression->value(), 1.0);
}

TEST(Expression, SymbolTableRefusesInvalidReservedAndRepeatedNames) {
    double v = 0;
    SymbolTable symbols;
    EXPECT_TRUE(symbols.addVariable("a.b_2", v));
    EXPECT_TRUE(symbols.addConstant("Speed", 2));
    for (const char* name : {"", "2a", "_a", "a.", "a-b", "sin", "IF", "and", "mand", "speed", "A.B_2"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(symbols.addVariable(name, v));
    }
    ASSERT_NE(symbols.find("SPEED"), nullptr);
    EXPECT_EQ(symbols.find("SPEED")->constant, 2.0);
}

TEST(Expression, RunStoppedByTheLoopBudgetReportsTheLoop) {
    double counter = 0;
    SymbolTable symbols;
    symbols.addVariable("counter", counter);
    ExpressionError error;
    const auto expression = Expression::compile("1;\n  while (counter >= 0) counter += 1", symbols, error);
    ASSERT_TRUE(expression);
    ExpressionError stopped;
    EXPECT_TRUE(std::isnan(expression->value(&stopped)));
    EXPECT_EQ(stopped.line, 2);
    EXPECT_EQ(stopped.column, 3);
    EXPECT_GT(counter, 100000.0);
}

} // namespace
