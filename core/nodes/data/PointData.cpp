#include "core/nodes/data/PointData.h"

#include <algorithm>

void PointData::reserve(size_t count) {
    positions.reserve(count);
    rotationLines.reserve(count);
    timeOffsets.reserve(count);
    sizes.reserve(count);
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
