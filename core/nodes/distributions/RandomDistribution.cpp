#include "core/nodes/distributions/RandomDistribution.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"
#include "core/util/QyRandom.h"

#include <nanoflann.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

struct RandomIds {
    explicit RandomIds(const NodeDefinition* definition)
        : shapeType(getAttrId(definition, "shapeType")), size(getAttrId(definition, "size")),
          seed(getAttrId(definition, "seed")), count(getAttrId(definition, "count")),
          relaxMode(getAttrId(definition, "relaxMode")),
          relaxDistance(getAttrId(definition, "relaxDistance")),
          maxRelaxIterations(getAttrId(definition, "maxRelaxIterations")),
          keepShape(getAttrId(definition, "keepShape")), probability(getAttrId(definition, "probability")),
          threshold(getAttrId(definition, "threshold")),
          useProbability(getAttrId(definition, "useProbability")) {}

    int shapeType, size, seed, count, relaxMode, relaxDistance, maxRelaxIterations, keepShape, probability,
        threshold, useProbability;
};

// Lets the k-d tree read the points where they are when it searches, so moves made earlier in a pass
// are seen by the points after them.
struct PointsAdaptor {
    const std::vector<num2<double>>& points;

    size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(size_t index, size_t dimension) const {
        return dimension == 0 ? points[index].x : points[index].y;
    }
    template <typename Box> bool kdtree_get_bbox(Box&) const { return false; }
};

using PointsIndex = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, PointsAdaptor>,
                                                        PointsAdaptor, 2>;

void relax(std::vector<num2<double>>& points, double distance, double passes) {
    const PointsAdaptor adaptor{points};
    const PointsIndex index(2, adaptor, nanoflann::KDTreeSingleIndexAdaptorParams(20));
    const double radius = distance * distance;
    std::vector<std::pair<uint32_t, double>> found;
    for (double pass = 0; pass < passes; ++pass) {
        for (size_t j = 0; j < points.size(); ++j) {
            const num2<double> v = points[j];
            const double query[2] = {v.x, v.y};
            found.clear();
            index.radiusSearch(query, radius, found, nanoflann::SearchParams());
            if (found.size() < 2)
                continue;
            const size_t k = found[1].first;
            const num2<double> neighbour = k == j ? num2<double>{0.0, 0.0} : points[k];
            points[j] = {v.x - 0.2 * (neighbour.x - v.x), v.y - 0.2 * (neighbour.y - v.y)};
        }
    }
}

bool outside(const num2<double>& p, bool ellipse, const num2<double>& size) {
    if (ellipse)
        return (p.x / size.x) * (p.x / size.x) + (p.y / size.y) * (p.y / size.y) > 1.0;
    return std::abs(p.x) >= size.x / 2 || std::abs(p.y) >= size.y / 2;
}

} // namespace

void randomDistribution::setup() {
    setNodeOutput("out", &randomDistribution::calcOut);
}

void randomDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const RandomIds ids(definition());
    const bool ellipse = manager.value<short>(manager.internal(ids.shapeType)) != 0;
    const auto size = manager.value<num2<double>>(manager.internal(ids.size));
    const int seed = manager.value<int>(manager.internal(ids.seed));
    const int count = std::max(manager.value<int>(manager.internal(ids.count)), 0);
    const bool relaxMode = manager.value<bool>(manager.internal(ids.relaxMode));
    const double relaxDistance = manager.value<double>(manager.internal(ids.relaxDistance));
    const double passes = manager.value<double>(manager.internal(ids.maxRelaxIterations));
    const bool keepShape = manager.value<bool>(manager.internal(ids.keepShape));
    Attribute* probabilityAttr = manager.internal(ids.probability);
    double probability = manager.value<double>(probabilityAttr);
    const auto threshold = manager.value<num2<double>>(manager.internal(ids.threshold));
    const bool useProbability = manager.value<bool>(manager.internal(ids.useProbability));
    const bool probabilityConnected = probabilityAttr && probabilityAttr->inputNode();
    if (!distributions::preparePoints(*points, uint64_t(count)))
        return;

    std::vector<double> first(static_cast<size_t>(count));
    std::vector<double> second(static_cast<size_t>(count));
    std::vector<double> angles;
    if (ellipse) {
        QyRandom::fill(first, 0.0, 1.0, seed, 0);
        QyRandom::fill(second, 0.0, 1.0, seed, 1);
        angles.resize(size_t(count));
        QyRandom::fill(angles, 0.0, 2.0 * std::numbers::pi, seed, 3);
    } else {
        QyRandom::fill(first, -size.x / 2, size.x / 2, seed, 0);
        QyRandom::fill(second, -size.y / 2, size.y / 2, seed, 1);
    }
    for (int i = 0; i < count; ++i) {
        const size_t k = size_t(i);
        const num2<double> candidate = ellipse
                                           ? num2<double>{size.x * std::sqrt(first[k]) * std::cos(angles[k]),
                                                          size.y * std::sqrt(second[k]) * std::sin(angles[k])}
                                           : num2<double>{first[k], second[k]};
        if (probabilityConnected) {
            const context::Scope<context::Position> position(manager, candidate);
            const context::Scope<context::Index> index(manager, i);
            manager.pull(probabilityAttr, probability);
        }
        if (useProbability &&
            (threshold.x > probability || probability > threshold.y || i * (1.0 / count) > probability))
            continue;
        points->positions.push_back(candidate);
    }
    if (!relaxMode)
        return;
    relax(points->positions, relaxDistance, passes);
    if (keepShape)
        std::erase_if(points->positions, [&](const num2<double>& p) { return outside(p, ellipse, size); });
}
