#include "core/nodes/distributions/PathPlacement.h"

#include "core/geometry/Path.h"
#include "core/geometry/PathMeasure.h"
#include "core/nodes/data/PointData.h"

#include "include/core/SkContourMeasure.h"

#include <algorithm>
#include <cmath>
#include <execution>
#include <numeric>
#include <vector>

namespace distributions {

namespace {

num2<double> unitOrSelf(num2<double> v) {
    const double squared = v.x * v.x + v.y * v.y;
    if (squared < 1e-16)
        return v;
    const double length = std::sqrt(squared);
    return {v.x / length, v.y / length};
}

// Into [0, 1], with 1 kept: a point a whole number of turns past the start lands on the end.
// Subtracting ceil(e - 1) is exact where subtracting 1 repeatedly would never finish.
double wrapFraction(double e) {
    if (e > 1.0)
        e -= std::ceil(e - 1.0);
    if (e < 0.0)
        e += std::ceil(-e);
    return e;
}

num2<double> contourPoint(const SkContourMeasure& contour, double distance) {
    SkPoint position{0.0f, 0.0f};
    (void)contour.getPosTan(SkScalar(distance), &position, nullptr);
    return {double(position.fX), double(position.fY)};
}

} // namespace

double pathStep(const PathSettings& settings, bool excludeEnd, const orrery::Path& path) {
    const int n = settings.count;
    double step = 0.0;
    if (n <= 0)
        step = 0.0;
    else if (path.isClosed() || excludeEnd)
        step = settings.length / n;
    else if (n >= 2)
        step = settings.length / (n - 1);
    else
        step = settings.length;
    return settings.flip ? -step : step;
}

void placeAlongPath(PointData& points, orrery::PathMeasure& measure, const PathSettings& settings,
                    double step) {
    const double d = std::fmod(settings.travel / 100.0, 1.0);
    const double start = d == 0.0 && settings.flip ? 1.0 : d;
    const bool rotations = points.useRotations;
    for (int i = 0; i < settings.count; ++i) {
        const double e = wrapFraction(i * step + start);
        num2<double> p = measure.pointAtPercent(e);
        if (settings.offset != 0.0 || rotations) {
            const num2<double> u = unitOrSelf(measure.tangentAtPercent(e));
            const num2<double> normal = unitOrSelf({-u.y, u.x});
            if (rotations)
                points.rotationLines.push_back({p, {p.x + u.x, p.y + u.y}});
            // A NaN offset moves the point too, as it compares unequal to 0.
            if (settings.offset != 0.0)
                p = {p.x + settings.offset * normal.x, p.y + settings.offset * normal.y};
        }
        points.positions.push_back(p);
    }
}

void placeAlongContour(PointData& points, const SkContourMeasure& contour, const PathSettings& settings,
                       double step, int parallelFrom) {
    const int n = settings.count;
    if (n <= 0)
        return;
    const size_t first = points.positions.size();
    const bool rotations = points.useRotations;
    points.positions.resize(first + size_t(n));
    if (rotations)
        points.rotationLines.resize(first + size_t(n));
    const double length = contour.length();
    const auto place = [&](int a) {
        double c = std::fmod(a * step + settings.travel / 100.0, 1.0);
        if (a > 0 && c >= 0.0 && c < 0.0001)
            c = 1.0;
        const double f = c < 0.0 ? 1.0 + c : c;
        num2<double> p = contourPoint(contour, length * f);
        if (rotations || settings.offset != 0.0) {
            const num2<double> from = f > 0.0001 ? contourPoint(contour, (f - 0.0001) * length) : p;
            const num2<double> to = f > 0.0001 ? p : contourPoint(contour, (f + 0.0001) * length);
            if (rotations)
                points.rotationLines[first + size_t(a)] = {from, to};
            if (settings.offset != 0.0) {
                const num2<double> side = unitOrSelf({-(to.y - from.y), to.x - from.x});
                p = {p.x + settings.offset * side.x, p.y + settings.offset * side.y};
            }
        }
        points.positions[first + size_t(a)] = p;
    };
    if (n < parallelFrom) {
        for (int a = 0; a < n; ++a)
            place(a);
        return;
    }
    std::vector<int> indexes(static_cast<size_t>(n));
    std::iota(indexes.begin(), indexes.end(), 0);
    std::for_each(std::execution::par, indexes.begin(), indexes.end(), place);
}

} // namespace distributions
