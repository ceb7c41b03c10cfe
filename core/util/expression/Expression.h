#pragma once

#include "core/util/expression/ExpressionError.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace orrery::expression {

class SymbolTable;

// A compiled numeric expression: statements separated by ";", arithmetic, comparisons and logic
// words, conditionals, loops, local variables and the built-in functions, over the names of a
// symbol table. Copies share the compiled program, so they run on the same local variables.
class Expression {
public:
    // Loop work one run may do, over all its loops together: each iteration costs the node count of
    // its loop, so an empty loop stops after some millions of iterations and a large body sooner.
    static constexpr std::uint64_t kLoopBudget = 10'000'000;
    // Deepest nesting of brackets, calls and operators that compiles.
    static constexpr int kMaxDepth = 1000;

    // The expression, or no value with the first error. Constants of the table are folded in;
    // variables are bound by reference and read at every run.
    static std::optional<Expression> compile(std::string_view text, const SymbolTable& symbols,
                                             ExpressionError& error);

    // Runs the expression once. A run that uses up the loop budget ends with NaN and, when asked,
    // tells which loop ran out.
    double value(ExpressionError* stopped = nullptr) const;

private:
    struct Program;
    explicit Expression(std::shared_ptr<Program> program);

    std::shared_ptr<Program> m_program;
};

} // namespace orrery::expression
