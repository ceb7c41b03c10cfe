#pragma once

namespace orrery {
struct Path;
}

// The part of each contour that a stroke keeps before it is stroked.
struct VectorTrim {
    // Trims every contour of path in place by fractions of its own length.
    void apply(orrery::Path& path) const;

    bool reversed = false;
    double start = 0.0;
    double end = 1.0;
    double travel = 1.0;
};
