#pragma once

#include "core/nodes/ElementNode.h"

// Builds the fill that shapes connected to its "out" are painted with: a colour, an opacity and the
// shader layers of its "colorShaders" list. Always produced, whatever the hidden state.
class ColorMaterialNode : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};
