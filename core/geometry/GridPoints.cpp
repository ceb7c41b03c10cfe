#include "core/geometry/GridPoints.h"

#include <cmath>

namespace orrery {

void fillGridPoints(const Path& path, double size, bool screenSpace, num2<int> resolution,
                    std::vector<num2<double>>& points) {
    num2<double> start{0.0, 0.0};
    num2<double> extent{0.0, 0.0};
    if (screenSpace) {
        start = {-resolution.x / 2.0, -resolution.y / 2.0};
        extent = {double(resolution.x), double(resolution.y)};
    } else {
        const Rect bounds = path.boundingRect();
        start = bounds.position;
        extent = bounds.size;
    }
    const double columns = std::round(extent.x / size);
    const double rows = std::round(extent.y / size);
    for (double i = 0; i < columns; ++i) {
        for (double j = 0; j < rows; ++j) {
            const num2<double> centre{start.x + i * size + size / 2, start.y + j * size + size / 2};
            if (path.contains(centre))
                points.push_back(centre);
        }
    }
}

} // namespace orrery
