#pragma once

#include "core/nodes/ElementNode.h"

// Points spread over an arc of a circle, starting just above a quarter turn and running clockwise (or
// counter-clockwise when flipped). Connected inputs are pulled again for every point under that point's
// index, so one upstream expression can give each point its own radius.
class circleDistribution : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};
