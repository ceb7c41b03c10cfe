#include "core/geometry/PointFilters.h"

#include "core/geometry/VectorMath.h"

#include <cmath>
#include <numbers>

namespace orrery {

namespace {

// Scans triples along the list, wrapping past its end on a closed list, and removes the middle
// point of each triple the test rejects. Stops rather than go below three points.
template <typename Drop>
void filterMiddlePoints(std::vector<num2<double>>& points, bool closed, const Drop& drop) {
    const size_t extra = closed ? 2 : 0;
    size_t i = 2;
    while (points.size() + extra > i) {
        const size_t n = points.size();
        const num2<double>& a = points[(i - 2) % n];
        const num2<double>& b = points[(i - 1) % n];
        const num2<double>& c = points[i % n];
        if (drop(a, b, c)) {
            if (n <= 3) {
                return;
            }
            points.erase(points.begin() + static_cast<std::ptrdiff_t>((i - 1) % n));
        } else {
            ++i;
        }
    }
}

} // namespace

bool isWithinDistance(const num2<double>& a, const num2<double>& b, double distance) {
    return distance * distance > squaredLength(minus(a, b));
}

void distanceFilter(std::vector<num2<double>>& points, float minimumDistance, bool closed) {
    const double limit = static_cast<double>(minimumDistance * minimumDistance);
    if (points.size() >= 4 && limit > squaredLength(minus(points.back(), points.front()))) {
        points.pop_back();
    }
    if (points.size() + (closed ? 2 : 0) < 3) {
        return;
    }
    filterMiddlePoints(points, closed,
                       [limit](const num2<double>& a, const num2<double>& b, const num2<double>&) {
                           return limit > squaredLength(minus(b, a));
                       });
}

void colinearFilter(std::vector<num2<double>>& points, float angle, bool closed) {
    const double threshold = static_cast<float>(angle * 0.017453292519943295);
    filterMiddlePoints(points, closed,
                       [threshold](const num2<double>& a, const num2<double>& b, const num2<double>& c) {
                           const num2<double> in = normalised(minus(b, a));
                           const num2<double> out = normalised(minus(c, b));
                           return threshold > std::abs(cross(in, out));
                       });
}

Path pointsToBezierPath(const std::vector<num2<double>>& points, bool closed, double cornerAngle) {
    Path path;
    size_t n = points.size();
    if (closed && n > 0 && points.back() == points.front()) {
        --n;
    }
    if (n <= 1) {
        return path;
    }
    if (n == 2) {
        path.moveTo(points[0]);
        path.lineTo(points[1]);
        return path;
    }
    const size_t segs = closed ? n : n - 1;
    std::vector<num2<double>> c1(segs);
    std::vector<num2<double>> c2(segs);
    for (size_t i = 0; i < segs; ++i) {
        const num2<double>& p = points[i];
        const num2<double>& q = points[(i + 1) % n];
        c1[i] = plus(scaled(p, 0.6666666666666667), scaled(q, 0.3333333333333333));
        c2[i] = plus(scaled(p, 0.33333333333333337), scaled(q, 0.6666666666666666));
    }
    std::vector<num2<double>> joints(n);
    if (closed) {
        joints[0] = plus(scaled(c1[0], 0.5), scaled(c2[segs - 1], 0.5));
    } else {
        joints[0] = points[0];
        joints[n - 1] = points[n - 1];
    }
    for (size_t i = 0; i + 1 < segs; ++i) {
        joints[i + 1] = plus(scaled(c1[i + 1], 0.5), scaled(c2[i], 0.5));
    }
    if (cornerAngle > 0.0) {
        for (size_t i = closed ? 0 : 1; i < segs; ++i) {
            const num2<double> in = normalised(minus(points[i], points[(i + n - 1) % n]));
            const num2<double> out = normalised(minus(points[(i + 1) % n], points[i]));
            // The interior angle: 180 straight on, 0 for a full reversal. Rounding can push the
            // cosine out of range; the NaN that follows fails the test, so no corner.
            const double interior = std::acos(dot(in, out)) * 180.0 / -std::numbers::pi + 180.0;
            if (cornerAngle > interior) {
                joints[i] = points[i];
            }
        }
    }
    path.moveTo(joints[0]);
    for (size_t i = 0; i < segs; ++i) {
        path.cubicTo(c1[i], c2[i], joints[(i + 1) % n]);
    }
    if (closed) {
        path.close();
    }
    return path;
}

double areaTriangle(const num2<double>& a, const num2<double>& b, const num2<double>& c) {
    return 0.5 * std::abs((b.y - c.y) * a.x - (a.y - c.y) * b.x + (a.y - b.y) * c.x);
}

} // namespace orrery
