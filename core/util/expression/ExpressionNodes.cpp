#include "core/util/expression/ExpressionNodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orrery::expression {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Jump = RunState::Jump;

bool isTrue(double v) {
    return v != 0.0;
}

double truth(bool v) {
    return v ? 1.0 : 0.0;
}

void include(Extent& extent, const NodePtr& child) {
    if (child) {
        extent.depth = std::max(extent.depth, 1 + child->depth());
        extent.size += child->size();
    }
}

// The extent of a node over its children; absent children count for nothing.
template <class... Nodes> Extent above(const Nodes&... children) {
    Extent extent;
    (include(extent, children), ...);
    return extent;
}

Extent above(const std::vector<NodePtr>& children) {
    Extent extent;
    for (const NodePtr& child : children)
        include(extent, child);
    return extent;
}

class ConstantNode final : public Node {
public:
    explicit ConstantNode(double value) : Node(Extent{}), m_value(value) {}
    double value(RunState&) const override { return m_value; }
    std::optional<double> constant() const override { return m_value; }

private:
    double m_value;
};

class VariableNode final : public Node {
public:
    explicit VariableNode(const double* value) : Node(Extent{}), m_value(value) {}
    double value(RunState&) const override { return *m_value; }

private:
    const double* m_value;
};

template <AssignOp Op> double assigned(double current, double v) {
    if constexpr (Op == AssignOp::Set)
        return v;
    else if constexpr (Op == AssignOp::Add)
        return current + v;
    else if constexpr (Op == AssignOp::Subtract)
        return current - v;
    else if constexpr (Op == AssignOp::Multiply)
        return current * v;
    else if constexpr (Op == AssignOp::Divide)
        return current / v;
    else
        return std::fmod(current, v);
}

template <AssignOp Op> class AssignNode final : public Node {
public:
    AssignNode(double* target, NodePtr value)
        : Node(above(value)), m_target(target), m_value(std::move(value)) {}
    double value(RunState& state) const override {
        const double v = m_value->value(state);
        // A jump taken inside the value leaves the variable as it was.
        if (state.jump != Jump::None)
            return v;
        *m_target = assigned<Op>(*m_target, v);
        return *m_target;
    }

private:
    double* m_target;
    NodePtr m_value;
};

template <UnaryOp Op> class UnaryNode final : public Node {
public:
    explicit UnaryNode(NodePtr operand) : Node(above(operand)), m_operand(std::move(operand)) {}
    double value(RunState& state) const override {
        const double v = m_operand->value(state);
        if constexpr (Op == UnaryOp::Negate)
            return -v;
        else
            return truth(!isTrue(v));
    }

private:
    NodePtr m_operand;
};

template <BinaryOp Op> double applied(double a, double b) {
    switch (Op) {
    case BinaryOp::Add:
        return a + b;
    case BinaryOp::Subtract:
        return a - b;
    case BinaryOp::Multiply:
        return a * b;
    case BinaryOp::Divide:
        return a / b;
    case BinaryOp::Modulo:
        return std::fmod(a, b);
    case BinaryOp::Power:
        return std::pow(a, b);
    case BinaryOp::Less:
        return truth(a < b);
    case BinaryOp::LessEqual:
        return truth(a <= b);
    case BinaryOp::Greater:
        return truth(a > b);
    case BinaryOp::GreaterEqual:
        return truth(a >= b);
    case BinaryOp::Equal:
        return truth(a == b);
    case BinaryOp::NotEqual:
        return truth(a != b);
    case BinaryOp::And:
        return truth(isTrue(a) && isTrue(b));
    case BinaryOp::Or:
        return truth(isTrue(a) || isTrue(b));
    case BinaryOp::Xor:
        return truth(isTrue(a) != isTrue(b));
    case BinaryOp::Nand:
        return truth(!(isTrue(a) && isTrue(b)));
    case BinaryOp::Nor:
        return truth(!(isTrue(a) || isTrue(b)));
    case BinaryOp::Xnor:
        return truth(isTrue(a) == isTrue(b));
    }
    return kNaN;
}

template <BinaryOp Op> class BinaryNode final : public Node {
public:
    BinaryNode(NodePtr left, NodePtr right)
        : Node(above(left, right)), m_left(std::move(left)), m_right(std::move(right)) {}
    double value(RunState& state) const override {
        // Both sides run, left first, whatever the operator.
        const double a = m_left->value(state);
        const double b = m_right->value(state);
        return applied<Op>(a, b);
    }

private:
    NodePtr m_left;
    NodePtr m_right;
};

class CallNode final : public Node {
public:
    CallNode(const Function& function, std::vector<NodePtr> args)
        : Node(above(args)), m_function(function), m_args(std::move(args)) {}
    double value(RunState& state) const override {
        constexpr std::size_t kInline = 8;
        if (m_args.size() <= kInline) {
            std::array<double, kInline> values;
            for (std::size_t i = 0; i < m_args.size(); ++i)
                values[i] = m_args[i]->value(state);
            return m_function.apply(values.data(), m_args.size());
        }
        std::vector<double> values;
        values.reserve(m_args.size());
        for (const NodePtr& arg : m_args)
            values.push_back(arg->value(state));
        return m_function.apply(values.data(), values.size());
    }

private:
    const Function& m_function;
    std::vector<NodePtr> m_args;
};

class ConditionalNode final : public Node {
public:
    ConditionalNode(NodePtr condition, NodePtr consequent, NodePtr alternative)
        : Node(above(condition, consequent, alternative)), m_condition(std::move(condition)),
          m_consequent(std::move(consequent)), m_alternative(std::move(alternative)) {}
    double value(RunState& state) const override {
        const double c = m_condition->value(state);
        if (state.jump != Jump::None)
            return c;
        if (isTrue(c))
            return m_consequent->value(state);
        return m_alternative ? m_alternative->value(state) : kNaN;
    }

private:
    NodePtr m_condition;
    NodePtr m_consequent;
    NodePtr m_alternative;
};

class SequenceNode final : public Node {
public:
    explicit SequenceNode(std::vector<NodePtr> statements)
        : Node(above(statements)), m_statements(std::move(statements)) {}
    double value(RunState& state) const override {
        double result = kNaN;
        for (const NodePtr& statement : m_statements) {
            result = statement->value(state);
            if (state.jump != Jump::None)
                break;
        }
        return result;
    }

private:
    std::vector<NodePtr> m_statements;
};

// The loop machinery shared by while and for: the budget and the jumps out of the body.
class LoopNode : public Node {
protected:
    LoopNode(Extent extent, ExpressionError budgetError)
        : Node(extent), m_budgetError(std::move(budgetError)) {}

    // False when the run has to leave the loop before the next iteration.
    // An iteration costs the loop's node count, so large bodies run out sooner than empty ones.
    bool takeIteration(RunState& state) const {
        if (state.loopBudget < size()) {
            state.jump = Jump::Stop;
            state.stoppedBy = &m_budgetError;
            return false;
        }
        state.loopBudget -= size();
        return true;
    }

    // After the body: false when the loop ends; a break gives the loop NaN.
    static bool continueAfterBody(RunState& state, double& result) {
        switch (state.jump) {
        case Jump::None:
            return true;
        case Jump::Continue:
            state.jump = Jump::None;
            return true;
        case Jump::Break:
            state.jump = Jump::None;
            result = kNaN;
            return false;
        case Jump::Stop:
            return false;
        }
        return false;
    }

    // The condition's verdict; a run stopped inside it ends the loop.
    static bool holds(const NodePtr& condition, RunState& state) {
        const double c = condition->value(state);
        return state.jump == Jump::None && isTrue(c);
    }

private:
    ExpressionError m_budgetError;
};

class WhileNode final : public LoopNode {
public:
    WhileNode(NodePtr condition, NodePtr body, ExpressionError budgetError)
        : LoopNode(above(condition, body), std::move(budgetError)), m_condition(std::move(condition)),
          m_body(std::move(body)) {}
    double value(RunState& state) const override {
        double result = 0.0;
        while (holds(m_condition, state) && takeIteration(state)) {
            result = m_body->value(state);
            if (!continueAfterBody(state, result))
                break;
        }
        return result;
    }

private:
    NodePtr m_condition;
    NodePtr m_body;
};

class ForNode final : public LoopNode {
public:
    ForNode(NodePtr initialiser, NodePtr condition, NodePtr step, NodePtr body, ExpressionError budgetError)
        : LoopNode(above(initialiser, condition, step, body), std::move(budgetError)),
          m_initialiser(std::move(initialiser)), m_condition(std::move(condition)), m_step(std::move(step)),
          m_body(std::move(body)) {}
    double value(RunState& state) const override {
        double result = 0.0;
        if (m_initialiser) {
            m_initialiser->value(state);
            if (state.jump != Jump::None)
                return result;
        }
        while (holds(m_condition, state) && takeIteration(state)) {
            if (m_body) {
                result = m_body->value(state);
                if (!continueAfterBody(state, result))
                    break;
            }
            if (m_step) {
                m_step->value(state);
                if (state.jump != Jump::None)
                    break;
            }
        }
        return result;
    }

private:
    NodePtr m_initialiser;
    NodePtr m_condition;
    NodePtr m_step;
    NodePtr m_body;
};

class SwitchNode final : public Node {
public:
    SwitchNode(std::vector<std::pair<NodePtr, NodePtr>> cases, NodePtr fallback)
        : Node(extentOf(cases, fallback)), m_cases(std::move(cases)), m_fallback(std::move(fallback)) {}
    double value(RunState& state) const override {
        for (const auto& [condition, consequent] : m_cases) {
            const double c = condition->value(state);
            if (state.jump != Jump::None)
                return c;
            if (isTrue(c))
                return consequent->value(state);
        }
        return m_fallback->value(state);
    }

private:
    static Extent extentOf(const std::vector<std::pair<NodePtr, NodePtr>>& cases, const NodePtr& fallback) {
        Extent extent = above(fallback);
        for (const auto& [condition, consequent] : cases) {
            include(extent, condition);
            include(extent, consequent);
        }
        return extent;
    }

    std::vector<std::pair<NodePtr, NodePtr>> m_cases;
    NodePtr m_fallback;
};

class JumpNode final : public Node {
public:
    explicit JumpNode(Jump jump) : Node(Extent{}), m_jump(jump) {}
    double value(RunState& state) const override {
        state.jump = m_jump;
        return kNaN;
    }

private:
    Jump m_jump;
};

class SwapNode final : public Node {
public:
    SwapNode(double* first, double* second) : Node(Extent{}), m_first(first), m_second(second) {}
    double value(RunState&) const override {
        std::swap(*m_first, *m_second);
        return *m_second;
    }

private:
    double* m_first;
    double* m_second;
};

// A node whose operands are all constants becomes the constant it evaluates to.
NodePtr folded(NodePtr node, std::initializer_list<const Node*> operands) {
    for (const Node* operand : operands) {
        if (!operand->constant())
            return node;
    }
    RunState state;
    return makeConstant(node->value(state));
}

template <AssignOp Op> NodePtr assignNode(double* target, NodePtr value) {
    return std::make_unique<AssignNode<Op>>(target, std::move(value));
}

template <BinaryOp Op> NodePtr binaryNode(NodePtr left, NodePtr right) {
    const Node* a = left.get();
    const Node* b = right.get();
    return folded(std::make_unique<BinaryNode<Op>>(std::move(left), std::move(right)), {a, b});
}

} // namespace

NodePtr makeConstant(double value) {
    return std::make_unique<ConstantNode>(value);
}

NodePtr makeVariable(const double* value) {
    return std::make_unique<VariableNode>(value);
}

NodePtr makeAssign(AssignOp op, double* target, NodePtr value) {
    switch (op) {
    case AssignOp::Set:
        return assignNode<AssignOp::Set>(target, std::move(value));
    case AssignOp::Add:
        return assignNode<AssignOp::Add>(target, std::move(value));
    case AssignOp::Subtract:
        return assignNode<AssignOp::Subtract>(target, std::move(value));
    case AssignOp::Multiply:
        return assignNode<AssignOp::Multiply>(target, std::move(value));
    case AssignOp::Divide:
        return assignNode<AssignOp::Divide>(target, std::move(value));
    case AssignOp::Modulo:
        return assignNode<AssignOp::Modulo>(target, std::move(value));
    }
    return nullptr;
}

NodePtr makeUnary(UnaryOp op, NodePtr operand) {
    const Node* a = operand.get();
    if (op == UnaryOp::Negate)
        return folded(std::make_unique<UnaryNode<UnaryOp::Negate>>(std::move(operand)), {a});
    return folded(std::make_unique<UnaryNode<UnaryOp::Not>>(std::move(operand)), {a});
}

NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right) {
    switch (op) {
    case BinaryOp::Add:
        return binaryNode<BinaryOp::Add>(std::move(left), std::move(right));
    case BinaryOp::Subtract:
        return binaryNode<BinaryOp::Subtract>(std::move(left), std::move(right));
    case BinaryOp::Multiply:
        return binaryNode<BinaryOp::Multiply>(std::move(left), std::move(right));
    case BinaryOp::Divide:
        return binaryNode<BinaryOp::Divide>(std::move(left), std::move(right));
    case BinaryOp::Modulo:
        return binaryNode<BinaryOp::Modulo>(std::move(left), std::move(right));
    case BinaryOp::Power:
        return binaryNode<BinaryOp::Power>(std::move(left), std::move(right));
    case BinaryOp::Less:
        return binaryNode<BinaryOp::Less>(std::move(left), std::move(right));
    case BinaryOp::LessEqual:
        return binaryNode<BinaryOp::LessEqual>(std::move(left), std::move(right));
    case BinaryOp::Greater:
        return binaryNode<BinaryOp::Greater>(std::move(left), std::move(right));
    case BinaryOp::GreaterEqual:
        return binaryNode<BinaryOp::GreaterEqual>(std::move(left), std::move(right));
    case BinaryOp::Equal:
        return binaryNode<BinaryOp::Equal>(std::move(left), std::move(right));
    case BinaryOp::NotEqual:
        return binaryNode<BinaryOp::NotEqual>(std::move(left), std::move(right));
    case BinaryOp::And:
        return binaryNode<BinaryOp::And>(std::move(left), std::move(right));
    case BinaryOp::Or:
        return binaryNode<BinaryOp::Or>(std::move(left), std::move(right));
    case BinaryOp::Xor:
        return binaryNode<BinaryOp::Xor>(std::move(left), std::move(right));
    case BinaryOp::Nand:
        return binaryNode<BinaryOp::Nand>(std::move(left), std::move(right));
    case BinaryOp::Nor:
        return binaryNode<BinaryOp::Nor>(std::move(left), std::move(right));
    case BinaryOp::Xnor:
        return binaryNode<BinaryOp::Xnor>(std::move(left), std::move(right));
    }
    return nullptr;
}

NodePtr makeCall(const Function& function, std::vector<NodePtr> args) {
    const bool allConstant =
        std::all_of(args.begin(), args.end(), [](const NodePtr& arg) { return arg->constant().has_value(); });
    NodePtr call = std::make_unique<CallNode>(function, std::move(args));
    if (!allConstant)
        return call;
    RunState state;
    return makeConstant(call->value(state));
}

NodePtr makeConditional(NodePtr condition, NodePtr consequent, NodePtr alternative) {
    return std::make_unique<ConditionalNode>(std::move(condition), std::move(consequent),
                                             std::move(alternative));
}

NodePtr makeSequence(std::vector<NodePtr> statements) {
    if (statements.size() == 1)
        return std::move(statements.front());
    return std::make_unique<SequenceNode>(std::move(statements));
}

NodePtr makeWhile(NodePtr condition, NodePtr body, ExpressionError budgetError) {
    return std::make_unique<WhileNode>(std::move(condition), std::move(body), std::move(budgetError));
}

NodePtr makeFor(NodePtr initialiser, NodePtr condition, NodePtr step, NodePtr body,
                ExpressionError budgetError) {
    return std::make_unique<ForNode>(std::move(initialiser), std::move(condition), std::move(step),
                                     std::move(body), std::move(budgetError));
}

NodePtr makeSwitch(std::vector<std::pair<NodePtr, NodePtr>> cases, NodePtr fallback) {
    return std::make_unique<SwitchNode>(std::move(cases), std::move(fallback));
}

NodePtr makeJump(RunState::Jump jump) {
    return std::make_unique<JumpNode>(jump);
}

NodePtr makeSwap(double* first, double* second) {
    return std::make_unique<SwapNode>(first, second);
}

} // namespace orrery::expression
