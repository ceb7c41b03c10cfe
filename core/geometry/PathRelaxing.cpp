#include "core/geometry/PathRelaxing.h"

#include "core/geometry/VectorMath.h"

#include <algorithm>
#include <atomic>
#include <execution>
#include <numeric>

namespace orrery {

namespace {

// Above this many points a pass is spread over the parallel workers.
constexpr size_t kSequentialLimit = 3000;

bool movedNoticeably(const num2<double>& from, const num2<double>& to) {
    return squaredLength(minus(to, from)) > 1e-6;
}

// Each point sees the positions of earlier points as already moved in this pass.
bool relaxSequentially(std::vector<num2<double>>& points, double step, double distance) {
    bool moved = false;
    for (size_t k = 0; k < points.size(); ++k) {
        const num2<double> q = relaxStep(points, k, step, distance);
        if (!moved && movedNoticeably(points[k], q)) {
            moved = true;
        }
        points[k] = q;
    }
    return moved;
}

// Every step reads the positions of the start of the pass; each worker writes its own points.
bool relaxInParallel(std::vector<num2<double>>& points, double step, double distance) {
    std::vector<size_t> indices(points.size());
    std::iota(indices.begin(), indices.end(), size_t{0});
    std::vector<num2<double>> next(points.size());
    std::atomic<bool> moved{false};
    std::for_each(std::execution::par, indices.begin(), indices.end(), [&](size_t k) {
        next[k] = relaxStep(points, k, step, distance);
        if (movedNoticeably(points[k], next[k])) {
            moved.exchange(true);
        }
    });
    points = std::move(next);
    return moved.load();
}

void addPolyline(Path& path, const std::vector<num2<double>>& points) {
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        path.lineTo(points[i]);
    }
}

} // namespace

void relaxPath(Path& path, int iterations, double distance, double step) {
    if (path.empty()) {
        return;
    }
    std::vector<num2<double>> points;
    path.getPoints(points, static_cast<size_t>(path.pointCount()));
    const bool closed = path.isClosed();
    // A lone point is its own first and last; it stays.
    if (points.size() > 1 && points.front() == points.back()) {
        points.pop_back();
    }
    for (int pass = 0; pass < iterations; ++pass) {
        const bool moved = points.size() > kSequentialLimit ? relaxInParallel(points, step, distance)
                                                            : relaxSequentially(points, step, distance);
        if (!moved) {
            break;
        }
    }
    path.clear();
    if (points.empty()) {
        return;
    }
    addPolyline(path, points);
    if (closed) {
        path.close();
    }
}

void smoothPath(Path& path, int iterations, double strength) {
    if (path.empty()) {
        return;
    }
    Path result;
    visitContours(path, [&](Path&& contour) {
        std::vector<num2<double>> p;
        contour.getPoints(p, static_cast<size_t>(contour.pointCount()));
        if (p.empty()) {
            return;
        }
        std::vector<num2<double>> q(p.size());
        for (int pass = 0; pass < iterations; ++pass) {
            for (size_t j = 0; j < p.size(); ++j) {
                const num2<double>& prev = p[j == 0 ? p.size() - 1 : j - 1];
                const num2<double>& next = p[j + 1 == p.size() ? 0 : j + 1];
                const num2<double> mid = scaled(plus(prev, next), 0.5f);
                q[j] = plus(p[j], scaled(minus(mid, p[j]), strength));
            }
            std::swap(p, q);
        }
        Path smoothed;
        addPolyline(smoothed, p);
        smoothed.close();
        result.append(smoothed);
    });
    path = std::move(result);
}

num2<double> relaxStep(const std::vector<num2<double>>& points, size_t k, double step, double distance) {
    const num2<double> pk = points[k];
    num2<double> sum{0.0, 0.0};
    for (size_t i = 0; i < points.size(); ++i) {
        if (i != k && isWithinDistanceInclusive(pk, points[i], distance)) {
            sum = plus(sum, normalised(minus(pk, points[i])));
        }
    }
    return plus(pk, scaled(normalised(sum), step));
}

bool isWithinDistanceInclusive(const num2<double>& a, const num2<double>& b, double distance) {
    return distance * distance >= squaredLength(minus(a, b));
}

} // namespace orrery
