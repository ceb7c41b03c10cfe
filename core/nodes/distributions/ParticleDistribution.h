#pragma once

#include "core/nodes/ElementNode.h"
#include "core/nodes/ShapeNode.h"

namespace distributions {

// The live particles of a connected particle shape as points: placed where each particle is drawn,
// turned to its direction and timed by its emission.
class particle : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// A line drawn through the points of a connected distribution, in their order.
class pointToVector : public ShapeNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

} // namespace distributions
