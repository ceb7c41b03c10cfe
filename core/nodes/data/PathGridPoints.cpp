// The grid sampling of a path, declared with the path and built here, beside the point set it fills.

#include "core/geometry/Path.h"
#include "core/nodes/data/PointData.h"
#include "core/values/NumberConversion.h"

#include <cstdint>

void orrery::Path::fillGridPoints(double cellSize, bool useSize, num2<int> size, PointData& points) const {
    if (!(cellSize >= 1.0))
        return;
    num2<double> extent;
    num2<double> origin;
    if (useSize) {
        extent = {size.x / cellSize, size.y / cellSize};
        origin = {-size.x * 0.5, -size.y * 0.5};
    } else {
        const Rect bounds = boundingRect();
        extent = {bounds.size.x / cellSize, bounds.size.y / cellSize};
        origin = bounds.position;
    }
    const int columns = roundToInt(extent.x);
    const int rows = roundToInt(extent.y);
    if (columns <= 0 || rows <= 0)
        return;
    points.reserve(static_cast<size_t>(int64_t(columns) * rows));
    const num2<double> half{cellSize * 0.5, cellSize * 0.5};
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const num2<double> centre = origin + num2<double>{double(i) * cellSize, double(j) * cellSize} + half;
            if (contains(centre))
                points.positions.push_back(centre);
        }
    }
}
