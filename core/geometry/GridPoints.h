#pragma once

#include "core/geometry/Path.h"
#include "core/values/Num.h"

#include <vector>

namespace orrery {

// Appends the centres of the cells of a square grid that the path contains (by its own fill rule),
// column by column. The grid covers a frame of the resolution centred on the origin in screen space,
// else the path's bounding rectangle; its column and row counts are rounded to the nearest whole cell.
void fillGridPoints(const Path& path, double size, bool screenSpace, num2<int> resolution,
                    std::vector<num2<double>>& points);

} // namespace orrery
