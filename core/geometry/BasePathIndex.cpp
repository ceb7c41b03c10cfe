#include "core/geometry/BasePath.h"

#include "include/core/SkPath.h"

#include "core/geometry/KDTree.h"

namespace {

std::vector<double> coordinates(const num2<double>& p) {
    return {p.x, p.y};
}
} // namespace

void BasePath::invalidate() {
    std::vector<std::vector<double>> points;
    for (const Entry& entry : entries) {
        switch (entry.type) {
        case SkPath::kMove_Verb:
        case SkPath::kLine_Verb:
            points.push_back(coordinates(entry.pt));
            break;
        case SkPath::kQuad_Verb:
            points.push_back(coordinates(entry.out));
            points.push_back(coordinates(entry.pt));
            break;
        case SkPath::kCubic_Verb:
            points.push_back(coordinates(entry.in));
            points.push_back(coordinates(entry.out));
            points.push_back(coordinates(entry.pt));
            break;
        default:
            break;
        }
    }
    index = std::make_shared<KDTree>(std::move(points));
    indexStale = false;
}

std::pair<std::vector<double>, size_t> BasePath::nearestPoint(num2<double> p) {
    if (indexStale || !index)
        invalidate();
    return index->nearest_pointIndex(coordinates(p));
}

std::vector<std::pair<std::vector<double>, size_t>> BasePath::pointsInNeighbourhood(num2<double> p,
                                                                                    const double& radius) {
    if (indexStale || !index)
        invalidate();
    return index->neighborhood(coordinates(p), radius);
}
