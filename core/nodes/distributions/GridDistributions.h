#pragma once

#include "core/nodes/ElementNode.h"

// Points on a rectangular grid, along a line, or all at the origin.
namespace distributions {

class grid : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class linear : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class point : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

} // namespace distributions
