#pragma once

#include "core/values/Num.h"

// A line segment, or the infinite line through its two points where an operation says so.
struct Line2D {
    num2<double> start{0.0, 0.0};
    num2<double> end{0.0, 0.0};
};
