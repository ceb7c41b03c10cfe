#pragma once

#include "core/nodes/LayoutGroupBase.h"

// Stacks its children from top to bottom and makes the grid rows among them share their column widths,
// each column as wide as its widest cell in any row, so that the cells line up. The rows place their
// cells across; the grid moves each child only up or down, keeping it inside the box.
class GridLayoutGroup : public LayoutGroupBase {
public:
    void setup() override;
    void calcLayoutSize(Var& out, InputManager& manager);
};
