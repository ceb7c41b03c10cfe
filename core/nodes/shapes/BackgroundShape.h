#pragma once

#include "core/nodes/ShapeNode.h"

// A rectangle of "resolution", centred on the layer's origin, less the "shrink" margin on each side.
class backgroundShape : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};
