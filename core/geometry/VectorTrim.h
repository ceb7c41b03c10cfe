#pragma once

// The part of each contour that a stroke keeps before it is stroked.
struct VectorTrim {
    bool reversed = false;
    double start = 0.0;
    double end = 1.0;
    double travel = 1.0;
};
