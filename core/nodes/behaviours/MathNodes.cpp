#include "core/nodes/behaviours/MathNodes.h"

#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Num.h"
#include "core/values/NumberConversion.h"

#include <cmath>
#include <cstdint>

namespace {

struct Ids {
    int operation = orrery::attrIdOf("math", "operation");
    int first = orrery::attrIdOf("math", "first");
    int second = orrery::attrIdOf("math", "second");
    int operation2 = orrery::attrIdOf("math2", "operation");
    int first2 = orrery::attrIdOf("math2", "first");
    int second2 = orrery::attrIdOf("math2", "second");
    int operation3 = orrery::attrIdOf("math3", "operation");
    int first3 = orrery::attrIdOf("math3", "first");
    int second3 = orrery::attrIdOf("math3", "second");
    int comparison = orrery::attrIdOf("comparison", "operation");
    int comparisonFirst = orrery::attrIdOf("comparison", "first");
    int comparisonSecond = orrery::attrIdOf("comparison", "second");
    int logic = orrery::attrIdOf("logic", "operation");
    int logicFirst = orrery::attrIdOf("logic", "first");
    int logicSecond = orrery::attrIdOf("logic", "second");
    int condition = orrery::attrIdOf("ifElse", "condition");
    int ifFirst = orrery::attrIdOf("ifElse", "first");
    int ifSecond = orrery::attrIdOf("ifElse", "second");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

namespace orrery {

double mathOperation(short operation, double a, double b) {
    switch (operation) {
    case 0:
        return a + b;
    case 1:
        return a - b;
    case 2:
        return a * b;
    case 3:
        return a / (b == 0 ? 0.001 : b);
    case 4: {
        const int divisor = truncateToInt(b);
        if (divisor == 0)
            return a;
        // In 64 bits: the smallest int over -1 has no 32-bit remainder.
        return double(int64_t(truncateToInt(a)) % int64_t(divisor));
    }
    case 5:
        return b == 0 ? a : std::fmod(a, b);
    case 6:
        return b > a ? b : a;
    case 7:
        return b < a ? b : a;
    case 8:
        return (a + b) * 0.5;
    case 9:
        return std::pow(a, b);
    case 10:
        return std::sqrt(a);
    case 11:
        return std::sin(a);
    case 12:
        return std::cos(a);
    case 13:
        return std::floor(a);
    case 14:
        return std::ceil(a);
    case 15:
        return std::round(a);
    case 16:
        return std::abs(a);
    default:
        return a;
    }
}

} // namespace orrery

void MathNode::setup() {
    setNodeOutput("out", &MathNode::calculate);
}

void MathNode::calculate(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const short operation = pulled<short>(manager, ids().operation);
    out.setFromDouble(orrery::mathOperation(operation, pulled<double>(manager, ids().first),
                                            pulled<double>(manager, ids().second)));
}

void Math2Node::setup() {
    setNodeOutput("out", &Math2Node::calculate);
}

void Math2Node::calculate(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const short operation = pulled<short>(manager, ids().operation2);
    const auto a = pulled<num2<double>>(manager, ids().first2);
    const auto b = pulled<num2<double>>(manager, ids().second2);
    const num2<double> result = operation == 0 ? a + b : operation == 1 ? a - b : operation == 2 ? a * b : a;
    if (out.type() == typeid(num2<double>))
        out.set_value(result);
    else if (out.type() == typeid(num3<double>))
        out.set_value(num3<double>{result.x, result.y, 0.0});
}

void Math3Node::setup() {
    setNodeOutput("out", &Math3Node::calculate);
}

void Math3Node::calculate(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const short operation = pulled<short>(manager, ids().operation3);
    const auto a = pulled<num3<double>>(manager, ids().first3);
    const auto b = pulled<num3<double>>(manager, ids().second3);
    if (operation == 0)
        out.set_value(num3<double>{a.x + b.x, a.y + b.y, a.z + b.z});
    else if (operation == 1)
        out.set_value(num3<double>{a.x - b.x, a.y - b.y, a.z - b.z});
    else
        out.set_value(a);
}

void ComparisonNode::setup() {
    setNodeOutput("out", &ComparisonNode::compare);
}

void ComparisonNode::compare(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const short operation = pulled<short>(manager, ids().comparison);
    const double a = pulled<double>(manager, ids().comparisonFirst);
    const double b = pulled<double>(manager, ids().comparisonSecond);
    bool result = false;
    switch (operation) {
    case 0:
        result = a < b;
        break;
    case 1:
        result = a > b;
        break;
    case 2:
        result = a == b;
        break;
    case 3:
        result = a != b;
        break;
    case 4:
        result = a <= b;
        break;
    case 5:
        result = a >= b;
        break;
    default:
        break;
    }
    out.setFromDouble(result ? 1.0 : 0.0);
}

void LogicNode::setup() {
    setNodeOutput("out", &LogicNode::combine);
}

void LogicNode::combine(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const short operation = pulled<short>(manager, ids().logic);
    const bool a = pulled<bool>(manager, ids().logicFirst);
    const bool b = pulled<bool>(manager, ids().logicSecond);
    const bool result = operation == 0 ? a && b : operation == 1 ? a || b : operation == 2 ? a != b : false;
    out.setFromDouble(result ? 1.0 : 0.0);
}

void ifElseNode::setup() {
    setNodeOutput("out", &ifElseNode::select);
}

void ifElseNode::select(Var& out, InputManager& manager) {
    if (!isEnabled())
        return;
    const bool condition = orrery::pulled<bool>(manager, ids().condition);
    manager.pullAttr(manager.internal(condition ? ids().ifFirst : ids().ifSecond), out);
}
