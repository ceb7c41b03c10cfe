#pragma once

#include "core/values/Num.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace orrery {

// Douglas-Peucker: returns the points unchanged and the ascending indices of those kept.
// A point survives when it lies strictly farther than epsilon from the chord of its span.
std::pair<std::vector<num2<double>>, std::vector<size_t>>
douglasPeuckerAlgorithm(const std::vector<num2<double>>& points, double epsilon);

} // namespace orrery
