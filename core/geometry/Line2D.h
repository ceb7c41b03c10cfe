#pragma once

#include "core/values/Num.h"

#include <cmath>

// A line segment, or the infinite line through its two points where an operation says so.
struct Line2D {
    // Moves the end along the line's direction so that the segment is that long; a negative length
    // puts the end behind the start. A line whose points lie within 0.001 of each other has no direction
    // and is left as it is.
    void setLength(double length) {
        if (start == end)
            return;
        const num2<double> direction = end - start;
        end = start + direction * (length / std::hypot(direction.x, direction.y));
    }

    num2<double> start{0.0, 0.0};
    num2<double> end{0.0, 0.0};
};
