#pragma once

#include "core/nodes/ElementNode.h"

// Points spaced along the outline of a connected shape: over the whole outline, per mesh or per
// contour, shifted by travel and pushed sideways by an offset. Per mesh and per contour, connected
// inputs are pulled again under that item's index, count and length.
class pathDistribution : public ElementNode {
public:
    void setup() override;
    void onIncomingConnection(Attribute* attribute) override;

private:
    void calcOut(Var& out, InputManager& manager);
};
