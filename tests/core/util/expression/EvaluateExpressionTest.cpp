#include "core/util/expression/EvaluateExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

using Variables = std::map<std::string, double>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

struct Result {
    const char* text;
    double expected;
    Variables variables = {};
};

void expectResults(const Result* begin, const Result* end) {
    for (const Result* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->text);
        std::string error = "stale";
        const double value = orrery::evaluateExpression(c->text, error, c->variables);
        EXPECT_EQ(error, "");
        if (std::isinf(c->expected))
            EXPECT_EQ(value, c->expected);
        else
            EXPECT_NEAR(value, c->expected, 1e-12 * std::max(1.0, std::fabs(c->expected)));
    }
}

TEST(EvaluateExpression, ArithmeticConstantsAndPrecedence) {
    const Result cases[] = {
        {"12", 12},
        {".5", 0.5},
        {"2.5e-3", 0.0025},
        {"1E2", 100},
        {"pi", kPi},
        {"PI", kPi},
        {"epsilon", 1e-10},
        {"inf", kInf},
        {"-inf", -kInf},
        {"true + true", 2},
        {"false", 0},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"[1 + 2] * {3}", 9},
        {"10 - 4 - 3", 3},
        {"2 ^ 3 ^ 2", 512},
        {"-2 ^ 2", -4},
        {"2 ^ -1", 0.5},
        {"--3", 3},
        {"+3", 3},
        {"-2 * 3", -6},
        {"7 % 3", 1},
        {"-7 % 3", -1},
        {"10 / 4", 2.5},
        {"1 / 0", kInf},
        {"-1 / 0", -kInf},
        {"0 / 0", 0},
        {"sqrt(-1)", 0},
        {"2x", 6, {{"x", 3}}},
        {"3(x + 1)", 12, {{"x", 3}}},
        {"2x^2", 18, {{"x", 3}}},
        {"(x + 1)y", 8, {{"x", 3}, {"y", 2}}},
        {"x y", 6, {{"x", 3}, {"y", 2}}},
        {"2 pi", 2 * kPi},
        {"X * value", 6, {{"x", 3}, {"value", 2}}},
        {"value * 2 + sin(value)", 2 + std::sin(1.0), {{"value", 1}}},
        {"a.b_c * 2", 8, {{"a.b_c", 4}}},
        {"1 + // comment\n 2", 3},
        {"# comment\n3", 3},
        {"/* a\n comment */ 4", 4},
        {"1;", 1},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, ComparisonsAndLogic) {
    const Result cases[] = {
        {"1 < 2", 1},
        {"2 <= 1", 0},
        {"2 > 1", 1},
        {"1 >= 1", 1},
        {"1 = 1", 1},
        {"1 == 2", 0},
        {"1 != 1", 0},
        {"1 <> 2", 1},
        {"1 and 0", 0},
        {"2 and 3", 1},
        {"0 or 0", 0},
        {"0 or 5", 1},
        {"1 xor 1", 0},
        {"1 xor 0", 1},
        {"1 nand 1", 0},
        {"0 nand 1", 1},
        {"0 nor 0", 1},
        {"1 nor 0", 0},
        {"1 xnor 0", 0},
        {"0 xnor 0", 1},
        {"not(0)", 1},
        {"not 2", 0},
        {"NOT 0 AND 1", 1},
        {"1 or 0 and 0", 1},
        {"1 + 1 = 2", 1},
        {"mand(1, 2, 3)", 1},
        {"mand(1, 0, 3)", 0},
        {"mor(0, 0, 5)", 1},
        {"mor(0, 0)", 0},
        {"x > 1 ? 10 : 20", 10, {{"x", 2}}},
        {"x > 1 ? 10 : 20", 20, {{"x", 0}}},
        {"0 ? 1 : 0 ? 2 : 3", 3},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, Functions) {
    const Result cases[] = {
        {"min(3, 1, 2)", 1},
        {"max(3, 1, 2)", 3},
        {"avg(1, 2, 6)", 3},
        {"sum(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", 55},
        {"abs(-2)", 2},
        {"ceil(1.2)", 2},
        {"floor(-1.2)", -2},
        {"round(2.5)", 3},
        {"round(-2.5)", -3},
        {"roundn(3.14159, 2)", 3.14},
        {"roundn(-3.14159, 3)", -3.142},
        {"exp(0)", 1},
        {"log(1)", 0},
        {"log10(1000)", 3},
        {"logn(8, 2)", 3},
        {"pow(2, 10)", 1024},
        {"root(27, 3)", 3},
        {"root(-4, 2)", 0},
        {"sqrt(16)", 4},
        {"clamp(0, 5, 3)", 3},
        {"clamp(0, -1, 3)", 0},
        {"clamp(0, 2, 3)", 2},
        {"inrange(0, 2, 3)", 1},
        {"inrange(0, 4, 3)", 0},
        {"sin(pi / 2)", 1},
        {"cos(0)", 1},
        {"tan(pi / 4)", 1},
        {"acos(1)", 0},
        {"asin(1)", kPi / 2},
        {"atan(1)", kPi / 4},
        {"atan2(1, -1)", 3 * kPi / 4},
        {"cosh(0)", 1},
        {"cot(pi / 4)", 1},
        {"csc(pi / 2)", 1},
        {"sec(0)", 1},
        {"sinh(0)", 0},
        {"tanh(0)", 0},
        {"d2r(180)", kPi},
        {"r2d(pi)", 180},
        {"d2g(90)", 100},
        {"g2d(100)", 90},
        {"hyp(3, 4)", 5},
        {"Sin(0) + COS(0)", 1},
        {"max(x, 2)", 5, {{"x", 5}}},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, StatementsAndLoops) {
    const Result cases[] = {
        {"var a := 2; var b := 3; a * b", 6},
        {"var a; a + 1", 1},
        {"var a := 10; a -= 2; a *= 3; a /= 4; a %= 5", 1},
        {"var a := 1; a += 2", 3},
        {"var s := 0; for (var i := 0; i < 5; i += 1) { s += i; }; s", 10},
        {"var s := 0; for (var i := 0; i < 5; i += 1) { if (i % 2 == 0) continue; s += i; }; s", 4},
        {"var i := 0; while (i < 10) { i += 1; if (i == 4) break; }; i", 4},
        {"var i := 0; while (i < 3) i += 1; i", 3},
        {"if (x > 1) 10; else 20;", 10, {{"x", 2}}},
        {"if (x > 1) 10; else if (x > 0) 15; else 20;", 15, {{"x", 0.5}}},
        {"if (x > 1) { 10 } else { 20 }", 20, {{"x", 0}}},
        {"if(x > 1, 10, 20)", 20, {{"x", 1}}},
        {"switch { case x < 1 : 1; case x < 5 : 2; default : 3; }", 2, {{"x", 3}}},
        {"switch { case x < 1 : 1; default : 3; }", 3, {{"x", 7}}},
        {"var a := 1; var b := 2; swap(a, b); a - b", 1},
        {"var a := 1; { var b := 2; a := a + b }; a", 3},
        {"for (var i := 0; i < 3; i += 1) { var k := i; k }", 2},
        {"var s := 0; for (var i := 0; i < 2; i += 1) s += 1; for (var i := 0; i < 3; i += 1) s += 1; s", 5},
        {"var a; (a := 2) + a", 4},
    };
    expectResults(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, GivenVariablesAreReadOnlyAndReservedNamesAreRefused) {
    const struct {
        const char* text;
        Variables variables;
        double expected;
        std::string error;
    } cases[] = {
        // A variable named like a constant leaves the constant in place.
        {"pi", {{"pi", 5}}, kPi, ""},
        {"x + 1", {{"X", 1}, {"x", 7}}, 2, ""},
        {"value := 2", {{"value", 1}}, 0, "L1:1 "},
        {"pi := 3", {}, 0, "L1:1 "},
        {"swap(value, value)", {{"value", 1}}, 0, "L1:6 "},
        {"sin", {{"sin", 1}}, 0, "L1:1 "},
        {"a + 1", {{"a.", 1}}, 0, "L1:1 "},
        {"x", {{"1x", 1}, {"_x", 1}}, 0, "L1:1 "},
        {"var value := 1", {{"value", 1}}, 0, "L1:5 "},
        {"var if := 1", {}, 0, "L1:5 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(orrery::evaluateExpression(c.text, error, c.variables), c.expected);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
    }
}

// Error texts name the line and column of the first error; the wording after them is ours.
TEST(EvaluateExpression, ErrorsGiveZeroAndTheirLineAndColumn) {
    const struct {
        std::string text;
        const char* prefix;
    } cases[] = {
        {"", "L1:1 "},
        {"   ", "L1:1 "},
        {"// nothing", "L1:1 "},
        {"1 +\n)", "L2:1 "},
        {"1 +\n  foo", "L2:3 "},
        {"1 +\r\n foo", "L2:2 "},
        {"1 + foo", "L1:5 "},
        {"1 +", "L1:1 "},
        {"(1 + 2", "L1:1 "},
        {"(1 + 2]", "L1:7 "},
        {"2 3", "L1:3 "},
        {"1 + * 2", "L1:5 "},
        {"1 + @", "L1:5 "},
        {"1 + \xC3\xA9", "L1:5 "},
        {"/* open", "L1:1 "},
        {"sin(1, 2)", "L1:1 "},
        {"min()", "L1:1 "},
        {"x(2)", "L1:2 "},
        {"1 := 2", "L1:3 "},
        {"break", "L1:1 "},
        {"1; continue", "L1:4 "},
        {"var y := 1; var y := 2", "L1:17 "},
        {"switch { case 1 : 2; }", "L1:22 "},
        {"if (1) 2; else", "L1:1 "},
        {"1 and", "L1:1 "},
        {"and 1", "L1:1 "},
        {"a.", "L1:2 "},
        {"1 ? 2", "L1:1 "},
        {"2 true", "L1:3 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(orrery::evaluateExpression(c.text, error, {{"x", 1}}), 0.0);
        EXPECT_TRUE(error.starts_with(c.prefix)) << error;
        EXPECT_GT(error.size(), std::string(c.prefix).size());
    }
}

TEST(EvaluateExpression, OneCompilationServesEveryValue) {
    for (double value : {1.0, 2.0, 1.0, -4.5}) {
        std::string error;
        EXPECT_EQ(orrery::evaluateExpression("value * 2", error, {{"value", value}}), value * 2);
        EXPECT_EQ(error, "");
    }
    std::string error;
    EXPECT_EQ(orrery::evaluateExpression("value", error, {{"value", std::nan("")}}), 0.0);
    EXPECT_EQ(orrery::evaluateExpression("value", error, {{"value", 3}}), 3.0);
    // The same text over other names compiles apart: here "value" is undefined.
    EXPECT_EQ(orrery::evaluateExpression("value * 2", error, {{"other", 1}}), 0.0);
    EXPECT_TRUE(error.starts_with("L1:1 ")) << error;
    EXPECT_EQ(orrery::evaluateExpression("value * 2", error, {{"value", 5}}), 10.0);
    EXPECT_EQ(error, "");
}

TEST(EvaluateExpression, ResultsHoldWhileManyTextsComeAndGo) {
    std::string error;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = std::to_string(i) + " + value";
        ASSERT_EQ(orrery::evaluateExpression(text, error, {{"value", 0.5}}), i + 0.5);
    }
    EXPECT_EQ(orrery::evaluateExpression("0 + value", error, {{"value", 2}}), 2.0);
    EXPECT_EQ(orrery::evaluateExpression("1999 + value", error, {{"value", 2}}), 2001.0);
}

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(EvaluateExpression, EndlessLoopsStopWithAnError) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"while (1) {}", "L1:1 "},
        {"var i := 0;\nwhile (1) { i += 1 }", "L2:1 "},
        {"for (var i := 0; i >= 0; i += 1) {}", "L1:1 "},
        {"1 + while (0 / 0) { continue }", "L1:5 "},
        // A large body spends the budget sooner.
        {"while (1) { " + repeated("x + ", 900) + "x }", "L1:1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_EQ(orrery::evaluateExpression(c.text, error, {{"x", 1}}), 0.0);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
    std::string error;
    EXPECT_EQ(orrery::evaluateExpression("var i := 0; while (i < 100000) i += 1; i", error, {}), 100000.0);
    EXPECT_EQ(error, "");
}

TEST(EvaluateExpression, DeepNestingIsACompileErrorNotACrash) {
    const std::string cases[] = {
        repeated("(", 10000) + "1" + repeated(")", 10000),
        repeated("{", 10000) + "1" + repeated("}", 10000),
        repeated("-", 10000) + "x",
        repeated("not ", 10000) + "x",
        repeated("sin(", 10000) + "x" + repeated(")", 10000),
        repeated("x + ", 10000) + "x",
        repeated("x ^ ", 10000) + "x",
        repeated("x ? 1 : ", 10000) + "x",
        "var a; " + repeated("a := ", 10000) + "1",
        repeated("if (x) ", 10000) + "1",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 12));
        std::string error;
        EXPECT_EQ(orrery::evaluateExpression(text, error, {{"x", 1}}), 0.0);
        EXPECT_TRUE(error.starts_with("L1:")) << error;
    }
    // Nesting well inside the bound compiles; chains of constants fold as they go.
    std::string error;
    EXPECT_EQ(orrery::evaluateExpression(repeated("(", 200) + "x" + repeated(")", 200), error, {{"x", 2}}),
              2.0);
    EXPECT_EQ(orrery::evaluateExpression(repeated("x + ", 500) + "x", error, {{"x", 1}}), 501.0);
    EXPECT_EQ(orrery::evaluateExpression(repeated("1 + ", 100000) + "1", error, {}), 100001.0);
    EXPECT_EQ(error, "");
}

} // namespace
