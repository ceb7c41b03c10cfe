#include "core/geometry/PolylineSimplification.h"

#include <optional>

namespace orrery {

namespace {

double squaredSegmentDistance(const num2<double>& p, const num2<double>& a, const num2<double>& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    num2<double> nearest = a;
    if (dx != 0.0 || dy != 0.0) {
        const double g = ((p.y - a.y) * dy + (p.x - a.x) * dx) / (dy * dy + dx * dx);
        if (g > 1.0) {
            nearest = b;
        } else if (g > 0.0) {
            nearest = num2<double>{a.x + g * dx, a.y + g * dy};
        }
    }
    return (p.y - nearest.y) * (p.y - nearest.y) + (p.x - nearest.x) * (p.x - nearest.x);
}

void douglasPeuckerStep(const std::vector<num2<double>>& points, size_t first, size_t last, double limit,
                        std::vector<size_t>& kept) {
    if (first + 1 >= last) {
        return;
    }
    double best = limit;
    std::optional<size_t> index;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = squaredSegmentDistance(points[i], points[first], points[last]);
        if (d > best) {
            best = d;
            index = i;
        }
    }
    if (!index) {
        return;
    }
    if (*index > first + 1) {
        douglasPeuckerStep(points, first, *index, limit, kept);
    }
    kept.push_back(*index);
    if (*index + 1 < last) {
        douglasPeuckerStep(points, *index, last, limit, kept);
    }
}

} // namespace

std::pair<std::vector<num2<double>>, std::vector<size_t>>
douglasPeuckerAlgorithm(const std::vector<num2<double>>& points, double epsilon) {
    std::vector<size_t> kept;
    const size_t n = points.size();
    if (n == 1) {
        kept = {0};
    } else if (n == 2) {
        kept = {0, 1};
    } else if (n >= 3) {
        kept.push_back(0);
        douglasPeuckerStep(points, 0, n - 1, epsilon * epsilon, kept);
        kept.push_back(n - 1);
    }
    return {points, kept};
}

} // namespace orrery
