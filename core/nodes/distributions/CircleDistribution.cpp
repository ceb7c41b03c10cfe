#include "core/nodes/distributions/CircleDistribution.h"

#include "core/graph/Attribute.h"
#include "core/graph/Context.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"
#include "core/nodes/distributions/PointIndexing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct CircleIds {
    explicit CircleIds(const NodeDefinition* definition)
        : count(getAttrId(definition, "count")), radius(getAttrId(definition, "radius")),
          flip(getAttrId(definition, "flip")), angle(getAttrId(definition, "angle")),
          startAngle(getAttrId(definition, "startAngle")), includeEnd(getAttrId(definition, "includeEnd")),
          calculateRotations(getAttrId(definition, "calculateRotations")),
          travel(getAttrId(definition, "travel")), useIndex(getAttrId(definition, "useIndex")) {}

    int count, radius, flip, angle, startAngle, includeEnd, calculateRotations, travel, useIndex;
};

// Stored scenes place their first point with this value, not with pi / 2.
constexpr double kStartAngle = 1.5707963268;
constexpr double kRadians = std::numbers::pi / 180.0;

bool connected(const Attribute* attribute) {
    return attribute && attribute->inputAttr();
}

} // namespace

void circleDistribution::setup() {
    setNodeOutput("out", &circleDistribution::calcOut);
}

void circleDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const CircleIds ids(definition());
    Attribute* countAttr = manager.internal(ids.count);
    Attribute* radiusAttr = manager.internal(ids.radius);
    Attribute* rotationsAttr = manager.internal(ids.calculateRotations);

    const int count = manager.value<int>(countAttr);
    double radius = manager.value<double>(radiusAttr);
    double angle = manager.value<double>(manager.internal(ids.angle)) * kRadians;
    const double startAngle = manager.value<double>(manager.internal(ids.startAngle));
    const bool includeEnd = manager.value<bool>(manager.internal(ids.includeEnd));
    const bool flip = manager.value<bool>(manager.internal(ids.flip));
    bool calculateRotations = manager.value<bool>(rotationsAttr);
    const double travel = manager.value<double>(manager.internal(ids.travel));
    if (count < 1)
        return;
    if (includeEnd && count != 1)
        angle += angle / (count - 1);

    const distributions::PointIndexing indexing(manager, manager.value<bool>(manager.internal(ids.useIndex)));
    const context::Scope<context::Count> countScope(manager, count);
    if (!distributions::preparePoints(*points, uint64_t(count)))
        return;
    points->useRotations = calculateRotations;

    const double step = flip ? -angle / count : angle / count;
    const double start = startAngle * kRadians;
    const double travelled = travel * 2.0 * std::numbers::pi / 100.0;
    double a = kStartAngle;
    // A connected count may end the loop early but never extend it past the first count: an upstream
    // count that grows with the index would otherwise never let the loop finish.
    int bound = count;
    for (int i = 0; i < bound; ++i) {
        const context::Scope<context::Index> indexScope(manager, indexing.indexOf(i));
        if (connected(countAttr)) {
            int pulled = bound;
            manager.pull(countAttr, pulled);
            bound = std::min(count, pulled);
        }
        if (connected(radiusAttr))
            manager.pull(radiusAttr, radius);
        if (connected(rotationsAttr))
            manager.pull(rotationsAttr, calculateRotations);
        const double theta = a - start + travelled;
        points->positions.push_back({std::cos(theta) * radius, std::sin(theta) * radius});
        if (calculateRotations)
            points->rotationLines.push_back({{0.0, 0.0}, {std::cos(theta), std::sin(theta)}});
        a -= step;
    }
}
