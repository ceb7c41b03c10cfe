#include "core/nodes/distributions/ListDistributions.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/PointData.h"
#include "core/util/expression/Expression.h"
#include "core/util/expression/SymbolTable.h"

#include <spdlog/spdlog.h>

#include <new>
#include <optional>
#include <stdexcept>

void ArrayDistributionNode::setup() {
    setNodeOutput("out", &ArrayDistributionNode::calcOut);
}

void ArrayDistributionNode::calcOut(Var& out, InputManager& manager) {
    Attribute* array = getNodeAttribute("array");
    PointData points;
    if (array) {
        for (Attribute* child : array->getChildren())
            points.positions.push_back(manager.value<num2<double>>(child));
    }
    out.set_value<PointData>(std::move(points));
}

void mathDistribution::setup() {
    setNodeOutput("out", &mathDistribution::calcOut);
}

std::vector<num2<double>> mathDistribution::evaluatePoints(const std::string& expression, int count,
                                                           std::vector<double> values, std::string* stopped) {
    double total = count;
    double x = 0.0;
    double y = 0.0;
    double i = 0.0;
    orrery::expression::SymbolTable symbols;
    symbols.addVariable("count", total);
    symbols.addVariable("x", x);
    symbols.addVariable("y", y);
    symbols.addVariable("i", i);
    for (size_t k = 0; k < values.size(); ++k)
        symbols.addVariable("n" + std::to_string(k), values[k]);
    symbols.addConstants();
    orrery::expression::ExpressionError error;
    const std::optional<orrery::expression::Expression> compiled =
        orrery::expression::Expression::compile(expression, symbols, error);
    std::vector<num2<double>> points;
    if (count > 0)
        points.reserve(size_t(count));
    for (int index = 0; index < count; ++index) {
        i = index;
        if (compiled) {
            orrery::expression::ExpressionError ranOut;
            compiled->value(&ranOut);
            if (!ranOut.message.empty()) {
                if (stopped)
                    *stopped = ranOut.text();
                return points;
            }
        }
        points.push_back({x, y});
    }
    return points;
}

void mathDistribution::calcOut(Var& out, InputManager& manager) {
    static const int countId = getAttrId(definition(), "count");
    static const int expressionId = getAttrId(definition(), "expression");
    int count = 0;
    manager.pull(manager.internal(countId), count);
    std::string expression;
    manager.pull(manager.internal(expressionId), expression);
    std::vector<double> values;
    if (Attribute* array = getNodeAttribute("array")) {
        for (Attribute* child : array->getChildren())
            values.push_back(manager.value<double>(child));
    }
    PointData points;
    std::string stopped;
    try {
        points.positions = evaluatePoints(expression, count, std::move(values), &stopped);
    } catch (const std::bad_alloc&) {
        stopped = "Distribution of " + std::to_string(count) + " points is too large";
    } catch (const std::length_error&) {
        stopped = "Distribution of " + std::to_string(count) + " points is too large";
    }
    // An expression that never ends (while (1) {}) keeps the last good set.
    if (!stopped.empty()) {
        spdlog::error("Math distribution: {}", stopped);
        return;
    }
    out.set_value<PointData>(std::move(points));
}
