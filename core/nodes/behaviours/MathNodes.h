#pragma once

#include "core/nodes/ElementNode.h"

// Utility nodes that compute "out" from two inputs and an operation: scalar, 2D and 3D arithmetic,
// comparisons and logic giving 1 or 0, and a choice between two inputs of any type.

// Scalar arithmetic, stored in the form of the asking attribute's type.
class MathNode : public ElementNode {
public:
    void setup() override;

private:
    void calculate(Var& out, InputManager& manager);
};

// 2D arithmetic; a 3D asker gets z 0.
class Math2Node : public ElementNode {
public:
    void setup() override;

private:
    void calculate(Var& out, InputManager& manager);
};

// 3D sums and differences.
class Math3Node : public ElementNode {
public:
    void setup() override;

private:
    void calculate(Var& out, InputManager& manager);
};

class ComparisonNode : public ElementNode {
public:
    void setup() override;

private:
    void compare(Var& out, InputManager& manager);
};

class LogicNode : public ElementNode {
public:
    void setup() override;

private:
    void combine(Var& out, InputManager& manager);
};

// Passes "first" or "second" through by "condition"; only the chosen input is evaluated.
class ifElseNode : public ElementNode {
public:
    void setup() override;

private:
    void select(Var& out, InputManager& manager);
};

namespace orrery {

// The scalar operation of the math node: 0 to 16 as the definition lists them, any other the first
// operand.
double mathOperation(short operation, double a, double b);

} // namespace orrery
