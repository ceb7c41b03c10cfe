#pragma once

#include "core/nodes/ElementNode.h"

// Feeds a pair of control values to the animation curves that it drives; an inactive node outputs
// (-2, -2).
class RigControlNode : public ElementNode {
public:
    ~RigControlNode() override;
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};
