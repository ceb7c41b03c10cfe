#pragma once

#include "core/values/Num.h"

#include <cstddef>
#include <vector>

namespace orrery {

// n points on the unit circle (or n on the half circle x <= 0 with half), starting at the top, half a
// step further on for even n so that an edge, not a corner, faces +y; n <= 2 gives the diameter on x.
std::vector<num2<double>> unitPolygonPoints(size_t n, bool half);
std::vector<num2<double>> scaledPolygonPoints(size_t n, num2<double> scale, bool half);
// The single-precision radius form, used by the circle.
std::vector<num2<double>> scaledPolygonPoints(size_t n, float radius, bool half);
// max(n, 3) points over the full circle, always starting at the top.
std::vector<num2<double>> starPoints(size_t n);

} // namespace orrery
