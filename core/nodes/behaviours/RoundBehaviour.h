#pragma once

#include "core/nodes/BehaviourNode.h"

// Snaps to a grid step: a number, whose snapped value is scaled by strength and made whole, or every
// point of a mesh along x, y or both. A step of 0 leaves the value as it is.
class roundBehaviour : public BehaviourNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};
