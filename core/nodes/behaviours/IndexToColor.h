#pragma once

#include "core/nodes/ElementNode.h"

// Gives a colour from its gradient: at "value", or, evaluated for one of a counted set of items, at
// the item's index spread evenly from the gradient's start to its end.
class indexToColor : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};
