#pragma once

#include "core/nodes/ShapeNode.h"

// A rectangle of "resolution", centred on the layer's origin, less the "shrink" margin on each side.
class backgroundShape : public ShapeNode {
public:
    void setup() override;
    void calcShape(Var& out, InputManager& in);
};

namespace orrery {

// The output of a shape that is a rectangle of the pixel size in its attribute of the resolution id,
// centred on the origin, less the margin in the one of the shrink id on each side. A margin of more than
// half the size gives a negative size, added as computed.
void calcMarginRect(ShapeNode& node, Var& out, InputManager& in, int resolutionId, int shrinkId);

} // namespace orrery
