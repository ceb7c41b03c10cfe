#pragma once

#include "core/nodes/ElementNode.h"
#include "core/nodes/ShapeNode.h"

// A shape that draws the mesh of the chart generator connected to its "generator", through the shape
// pipeline like any other shape.
class Chart : public ShapeNode {
public:
    void onIncomingConnection(Attribute* attribute) override;
    void setup() override;

private:
    void calcMesh(Var& out, InputManager& manager);
};

// A chart generator with no geometry of its own: its output is the mesh it is handed.
class LineChart : public ElementNode {
public:
    void setup() override;

private:
    void computePath(Var& value, InputManager& manager);
};
