#pragma once

#include "core/nodes/ElementNode.h"

// A deformer that lays out the meshes at one depth of a shape's mesh tree (the copies of a duplicator,
// say) with the connected layout, moving each into its rectangle.
class applyLayout : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& manager);
};
