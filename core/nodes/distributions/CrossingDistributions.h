#pragma once

#include "core/nodes/ElementNode.h"

// Points from the geometry of connected shapes: the centres of grid cells inside a shape, and the
// crossings of the outlines of several shapes.
class voxelizeDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};

class intersectionDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};
