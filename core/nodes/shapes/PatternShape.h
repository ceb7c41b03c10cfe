#pragma once

#include "core/nodes/ShapeNode.h"

// A hatching: "count" parallel lines, as long as the diagonal of "size", spread at an integer step across
// the larger side of "size" and turned by "angle" degrees about the origin.
class patternShape : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};
