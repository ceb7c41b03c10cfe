#pragma once

#include "core/nodes/ElementNode.h"

// Stacked bar charts: one bar per row of the x-axis column, each a stack of one segment per series
// column, scaled so that the range of every loaded column spans the maximum height. The columns that an
// animated series passes through are loaded too, so the scale holds still over the animation.
class BarChart : public ElementNode {
public:
    void setup() override;

private:
    void computePath(Var& value, InputManager& manager);
};
