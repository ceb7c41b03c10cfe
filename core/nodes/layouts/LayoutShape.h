#pragma once

#include "core/nodes/ShapeNode.h"

// Draws the shapes of its item list arranged by the connected layout: each item is measured, laid out
// and moved into its rectangle, and the laid-out bounds become the shape's own outline.
class layoutShape : public ShapeNode {
public:
    void setup() override;

private:
    void calcMesh(Var& out, InputManager& manager);
};
