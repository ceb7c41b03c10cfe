#pragma once

#include "core/nodes/BehaviourNode.h"

// Moves every piece of a shape so that a chosen point of the whole shape's bounding box comes to the
// shape's origin: "x" and "y" run from 1 (the near edge) through 0 (the centre) to -1 (the far edge).
class alignBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};

// Cuts every piece of a shape down to a rectangle, or the circle through its corners, taken from the
// whole shape's bounding box by "cropAmount" percent of its width and height, from the edges "alignX"
// and "alignY" choose.
class autoCropBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};
