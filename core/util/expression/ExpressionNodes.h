#pragma once

#include "core/util/expression/ExpressionError.h"
#include "core/util/expression/ExpressionFunctions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orrery::expression {

// What one run carries through the tree: the loop work still allowed and a jump in progress.
struct RunState {
    enum class Jump { None, Break, Continue, Stop };

    // Each loop iteration spends the node count of its loop.
    std::uint64_t loopBudget = 0;
    Jump jump = Jump::None;
    // The loop that used up the budget, once Stop is set.
    const ExpressionError* stoppedBy = nullptr;
};

// How far a subtree reaches: nodes on its longest path down, and nodes in all.
struct Extent {
    int depth = 1;
    std::uint64_t size = 1;
};

// A node of a compiled expression.
class Node {
public:
    explicit Node(Extent extent) : m_extent(extent) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual double value(RunState& state) const = 0;
    // The node's value when it is known without running.
    virtual std::optional<double> constant() const { return std::nullopt; }
    // Nodes on the longest path down from here, this one included.
    int depth() const { return m_extent.depth; }
    // Nodes of the subtree, this one included.
    std::uint64_t size() const { return m_extent.size; }

private:
    Extent m_extent;
};

using NodePtr = std::unique_ptr<Node>;

enum class UnaryOp { Negate, Not };

enum class BinaryOp {
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Power,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Xor,
    Nand,
    Nor,
    Xnor,
};

// Plain assignment and the compound forms.
enum class AssignOp { Set, Add, Subtract, Multiply, Divide, Modulo };

// Node makers. Operations on constants fold into constants.
NodePtr makeConstant(double value);
NodePtr makeVariable(const double* value);
NodePtr makeAssign(AssignOp op, double* target, NodePtr value);
NodePtr makeUnary(UnaryOp op, NodePtr operand);
NodePtr makeBinary(BinaryOp op, NodePtr left, NodePtr right);
NodePtr makeCall(const Function& function, std::vector<NodePtr> args);
// Without an alternative the value is NaN when the condition is false.
NodePtr makeConditional(NodePtr condition, NodePtr consequent, NodePtr alternative);
// Runs the statements in order; its value is the last one's.
NodePtr makeSequence(std::vector<NodePtr> statements);
// Each iteration spends the loop's node count from the run's loop budget; an empty budget stops
// the run with the given error.
NodePtr makeWhile(NodePtr condition, NodePtr body, ExpressionError budgetError);
// Any of initialiser, step and body may be null.
NodePtr makeFor(NodePtr initialiser, NodePtr condition, NodePtr step, NodePtr body,
                ExpressionError budgetError);
NodePtr makeSwitch(std::vector<std::pair<NodePtr, NodePtr>> cases, NodePtr fallback);
NodePtr makeJump(RunState::Jump jump);
NodePtr makeSwap(double* first, double* second);

} // namespace orrery::expression
