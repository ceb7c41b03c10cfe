#include "core/graph/CompoundGraphSampler.h"

#include "core/geometry/Bezier.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"

#include <algorithm>

namespace orrery {

namespace {

constexpr std::size_t kPointParts = 4;

// The control point of a handle: the point itself when its interpolation ignores handles.
num2<double> controlPoint(const GraphData& data, const num2<double>& handle) {
    if (static_cast<int32_t>(data.interpolation) == 0)
        return data.point;
    return {data.point.x + handle.x, data.point.y + handle.y};
}

} // namespace

GraphData::GraphData(Attribute* pointAttribute) {
    if (!pointAttribute || pointAttribute->getChildren().size() < kPointParts)
        return;
    const std::vector<Attribute*>& parts = pointAttribute->getChildren();
    interpolation = static_cast<GraphCurveInterpolation>(parts[0]->getValue().as<int>());
    point = parts[1]->getValue().as<num2<double>>();
    leftHandle = parts[2]->getValue().as<num2<double>>();
    rightHandle = parts[3]->getValue().as<num2<double>>();
    index = pointAttribute->getIndex();
}

GraphData::GraphData(num2<double> point, num2<double> leftHandle, num2<double> rightHandle,
                     GraphCurveInterpolation interpolation)
    : point(point), leftHandle(leftHandle), rightHandle(rightHandle), interpolation(interpolation) {}

CompoundGraphSampler::CompoundGraphSampler(Attribute* graphAttribute, const InputManager& inputs) {
    const std::vector<Attribute*>& rows = graphAttribute->getChildren();
    points.reserve(rows.size());
    for (Attribute* row : rows) {
        const std::vector<Attribute*>& parts = row->getChildren();
        if (parts.size() < kPointParts)
            return;
        points.emplace_back(inputs.value<num2<double>>(parts[1]), inputs.value<num2<double>>(parts[2]),
                            inputs.value<num2<double>>(parts[3]),
                            static_cast<GraphCurveInterpolation>(inputs.value<int>(parts[0])));
    }
    std::sort(points.begin(), points.end(),
              [](const GraphData& a, const GraphData& b) { return a.point.x < b.point.x; });
}

double CompoundGraphSampler::getValueAtPosition(double x) const {
    if (points.empty())
        return 0.0;
    if (x <= points.front().point.x)
        return points.front().point.y;
    if (x >= points.back().point.x)
        return points.back().point.y;
    // Bisection for the first point right of x; written out because points left unsorted by an
    // incomplete attribute break the ordering that the standard search requires.
    std::size_t low = 0;
    std::size_t high = points.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (points[middle].point.x > x)
            high = middle;
        else
            low = middle + 1;
    }
    const std::size_t next = std::clamp<std::size_t>(low, 1, points.size() - 1);
    const GraphData& p = points[next - 1];
    const GraphData& q = points[next];
    const num2<double> p0 = p.point;
    const num2<double> p3 = q.point;
    const num2<double> p1 = controlPoint(p, p.rightHandle);
    const num2<double> p2 = controlPoint(q, q.leftHandle);
    const double t = (x - p0.x) / (p3.x - p0.x);
    double value = 0.0;
    if (p1 == p0 && p2 == p3)
        value = p3.y * t + p0.y * (1.0 - t);
    else
        value = Bezier::Make(p0, p1, p2, p3).constrainedLToR().pointAtX(t).y;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace orrery
