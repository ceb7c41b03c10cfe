#pragma once

#include "core/geometry/Path.h"
#include "core/values/Num.h"

namespace orrery {

// An inside test for many points against one path: the path is resampled into polylines once,
// then each query is a box check per contour and a crossing count. contains() is safe to call
// from several threads at once.
class PathContains {
public:
    // A spacing of 0 or less tests the path as given.
    PathContains(const orrery::Path& source, double spacing);

    // Odd crossings of the segment from p to 64000 units to its right; false outside every
    // contour's box.
    bool contains(const num2<double>& p) const;

    orrery::Path path;

private:
    void buildIndex(double spacing);
};

} // namespace orrery
