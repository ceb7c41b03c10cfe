#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

namespace orrery {

// The squared distance of p to the segment from a to b (to a when the segment has no length).
double segmentDistanceSquared(num2<double> p, num2<double> a, num2<double> b);

// Keeps, between first and last, every point that lies farther than the squared limit from the
// chord of its span (the farthest first, the lower index among equals), appending the kept
// points and their indices in ascending index order. Works through an explicit stack, so long
// point lists need no deep recursion.
void douglasPeuckerStep(const std::vector<num2<double>>& points, uint64_t first, uint64_t last, double limit,
                        std::vector<num2<double>>& keptPoints, std::vector<uint64_t>& keptIndices);

} // namespace orrery
