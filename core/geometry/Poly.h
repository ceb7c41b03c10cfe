#pragma once

#include "core/values/Num.h"

#include <vector>

namespace orrery {

// One flattened contour; a closed contour ends with its first point again.
struct Poly {
    bool closed = false;
    std::vector<num2<double>> points;
};

} // namespace orrery
