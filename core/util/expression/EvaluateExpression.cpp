#include "core/util/expression/EvaluateExpression.h"

#include "core/util/expression/ExpressionCache.h"

#include <cmath>

namespace orrery {

namespace {

// Attribute expressions, easing and number fields of a session use a handful of texts each.
constexpr std::size_t kCachedExpressions = 256;

} // namespace

double evaluateExpression(const std::string& text, std::string& error,
                          std::map<std::string, double> variables) {
    error.clear();
    thread_local expression::ExpressionCache cache(kCachedExpressions);
    expression::ExpressionError failure;
    const expression::Expression* compiled = cache.prepare(text, variables, failure);
    if (!compiled) {
        error = failure.text();
        return 0.0;
    }
    expression::ExpressionError stopped;
    const double result = compiled->value(&stopped);
    if (std::isnan(result)) {
        if (!stopped.message.empty())
            error = stopped.text();
        return 0.0;
    }
    return result;
}

} // namespace orrery
