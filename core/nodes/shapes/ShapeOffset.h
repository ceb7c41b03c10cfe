#pragma once

#include "core/nodes/ShapeNode.h"

// Moves, rotates and scales the geometry of the mesh connected to "inputShape" in its own local space.
// It registers only its "polyMesh": none of the outputs a shape layer's set-up adds.
class shapeOffset : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};
