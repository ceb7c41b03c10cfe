#pragma once

#include "core/nodes/ElementNode.h"

namespace orrery {

// "dimensions" scaled uniformly so that its area stands to the area of the result as maxArea to area;
// a negative area counts as 0, a maximum area below 1e-7 as 1e-7, and with constrain the scale stays at
// most 1.
num2<double> areaRangeSize(double area, double maxArea, num2<double> dimensions, bool constrain);

} // namespace orrery

// Turns "area" into a size of the proportions of "dimensions".
class areaRangeUtil : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};

// The remapping form: a data node hands it the number to remap and takes the size back.
class areaRangeUtilBase : public ElementNode {
public:
    void setup() override;

private:
    void calcOut(Var& out, InputManager& in);
};
