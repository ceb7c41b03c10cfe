#pragma once

#include "core/nodes/ElementNode.h"

// Points at equal parameter steps along rolling-circle curves and rose curves, and on a sunflower
// spiral.
namespace distributions {

class epicycloid : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class epitrochoid : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class rose : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class fibonacci : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

} // namespace distributions
