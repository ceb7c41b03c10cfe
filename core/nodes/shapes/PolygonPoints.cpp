#include "core/nodes/shapes/PolygonPoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrery {
namespace {

std::vector<num2<double>> circlePoints(size_t n, double start, double step) {
    std::vector<num2<double>> points;
    points.reserve(n);
    double angle = start;
    for (size_t k = 0; k < n; ++k) {
        points.push_back({std::cos(angle), std::sin(angle)});
        angle += step;
    }
    return points;
}

} // namespace

std::vector<num2<double>> unitPolygonPoints(size_t n, bool half) {
    if (n <= 2)
        return {{-1.0, 0.0}, {1.0, 0.0}};
    const double step = (half ? std::numbers::pi : 2.0 * std::numbers::pi) / double(n);
    double start = std::numbers::pi / 2.0;
    if (n % 2 == 0)
        start += step / 2.0;
    return circlePoints(n, start, step);
}

std::vector<num2<double>> scaledPolygonPoints(size_t n, num2<double> scale, bool half) {
    std::vector<num2<double>> points = unitPolygonPoints(n, half);
    for (num2<double>& p : points)
        p = {p.x * scale.x, p.y * scale.y};
    return points;
}

std::vector<num2<double>> scaledPolygonPoints(size_t n, float radius, bool half) {
    return scaledPolygonPoints(n, num2<double>{radius, radius}, half);
}

std::vector<num2<double>> starPoints(size_t n) {
    const size_t count = std::max<size_t>(n, 3);
    return circlePoints(count, std::numbers::pi / 2.0, 2.0 * std::numbers::pi / double(count));
}

} // namespace orrery
