#include "core/util/expression/Expression.h"

#include "core/util/expression/ExpressionNodes.h"
#include "core/util/expression/ExpressionParser.h"
#include "core/util/expression/SymbolTable.h"

#include <deque>
#include <limits>
#include <utility>

namespace orrery::expression {

struct Expression::Program {
    // Storage of the "var" variables; a deque keeps their addresses while the tree is built.
    std::deque<double> locals;
    NodePtr root;
};

Expression::Expression(std::shared_ptr<Program> program) : m_program(std::move(program)) {}

std::optional<Expression> Expression::compile(std::string_view text, const SymbolTable& symbols,
                                              ExpressionError& error) {
    auto program = std::make_shared<Program>();
    program->root = parseExpressionText(text, symbols, program->locals, kMaxDepth, error);
    if (!program->root)
        return std::nullopt;
    return Expression(std::move(program));
}

double Expression::value(ExpressionError* stopped) const {
    RunState state;
    state.loopBudget = kLoopBudget;
    const double result = m_program->root->value(state);
    if (state.jump == RunState::Jump::Stop) {
        if (stopped)
            *stopped = *state.stoppedBy;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return result;
}

} // namespace orrery::expression
