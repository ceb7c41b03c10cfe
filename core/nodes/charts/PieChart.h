#pragma once

#include "core/nodes/ElementNode.h"

// Pie and ring charts of one spreadsheet column: a slice per value, its sweep in proportion to the
// value; slices too small to see are merged into one last slice.
class PieChart : public ElementNode {
public:
    void setup() override;

private:
    void computePath(Var& value, InputManager& manager);
};
