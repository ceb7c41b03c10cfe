#pragma once

#include "core/geometry/Path.h"
#include "include/core/SkMatrix.h"
#include "core/values/Num.h"

#include <utility>
#include <vector>

namespace orrery {

// For each closed contour with at least one drawing verb: the index of its move point and the
// index just past its last point.
std::vector<std::pair<int, int>> findLoops(const orrery::Path& path);

// Maps every point in place in single precision.
void transform(std::vector<num2<double>>& points, const SkMatrix& m);

} // namespace orrery
