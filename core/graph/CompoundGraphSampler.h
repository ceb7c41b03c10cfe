#pragma once

#include "core/values/Num.h"

#include <cstdint>
#include <vector>

class Attribute;
class InputManager;

namespace orrery {

// How a graph point treats its handles: 0 ignores them, any other value lets them shape the curve.
enum class GraphCurveInterpolation : int32_t {};

// One point of a compound graph attribute: a compound of interpolation, point, left handle and right
// handle. Handles are offsets from the point.
struct GraphData {
    // The stored values of a point attribute (nothing is pulled); all zero for an attribute with
    // fewer than four children.
    explicit GraphData(Attribute* pointAttribute);
    GraphData(num2<double> point, num2<double> leftHandle, num2<double> rightHandle,
              GraphCurveInterpolation interpolation);

    num2<double> point{0.0, 0.0};
    num2<double> leftHandle{0.0, 0.0};
    num2<double> rightHandle{0.0, 0.0};
    GraphCurveInterpolation interpolation{};
    // The point attribute's place among its parent's children.
    int32_t index = 0;
};

// The curve of a compound graph attribute in the current evaluation, read once and then sampled.
class CompoundGraphSampler {
public:
    // Pulls every point through the inputs and sorts them by x. A point with fewer than four children
    // ends the reading: the points before it stay, unsorted.
    CompoundGraphSampler(Attribute* graphAttribute, const InputManager& inputs);

    // The curve at x: the end points' values outside the points, otherwise the segment between
    // the neighbouring points, clamped to [0, 1]; 0 without points.
    double getValueAtPosition(double x) const;

    std::vector<GraphData> points;
};

} // namespace orrery
