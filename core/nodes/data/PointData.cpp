#include "core/nodes/data/PointData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

void PointData::reserve(size_t count) {
    positions.reserve(count);
    rotationLines.reserve(count);
    sizes.reserve(count);
}

double rotationDegrees(const Line2D& line) {
    double degrees =
        std::atan2(line.end.y - line.start.y, line.end.x - line.start.x) * 180.0 / std::numbers::pi;
    if (degrees < 0.0)
        degrees += 360.0;
    return std::abs(degrees - 360.0) < std::numeric_limits<double>::epsilon() ? 0.0 : degrees;
}

bool PointData::operator==(const PointData& other) const {
    const auto sameLine = [](const Line2D& a, const Line2D& b) {
        return a.start == b.start && a.end == b.end;
    };
    return positions == other.positions &&
           std::equal(rotationLines.begin(), rotationLines.end(), other.rotationLines.begin(),
                      other.rotationLines.end(), sameLine) &&
           sizes == other.sizes;
}
