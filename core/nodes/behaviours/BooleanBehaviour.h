#pragma once

#include "core/nodes/BehaviourNode.h"

// Combines every piece of the shape, in composition space, with the outlines of the shapes in its
// "clippingShapes" list, in list order: union, difference, intersection or reverse difference.
class booleanBehaviour : public BehaviourNode {
public:
    void setup() override;
    // The combination follows the placement of the layers that use the node.
    void reconfigure() override;

private:
    void calcOut(Var& out, InputManager& in);
};
