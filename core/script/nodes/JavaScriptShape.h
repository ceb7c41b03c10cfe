#pragma once

#include "core/nodes/ShapeNode.h"

// "javaScriptShape": the shape whose mesh is its attribute "generator" (set, connected or driven by a
// script expression) sent through the shape pipeline. It holds no script state of its own.
class JavaScriptShape : public ShapeNode {
public:
    void setup() override;

private:
    void calcPolyMesh(Var& out, InputManager& manager);
};
