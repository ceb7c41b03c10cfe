#include "core/geometry/CurveFitting.h"

#include "core/geometry/PointFilters.h"
#include "core/geometry/VectorMath.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <tuple>

namespace orrery {

namespace {

constexpr int kImprovementPasses = 5;
constexpr double kDefaultCloseDistance = 20.0;

// (t × d) / 3, the default handle along a tangent.
num2<double> thirdAlong(const num2<double>& tangent, double distance) {
    const num2<double> v = scaled(tangent, distance);
    return {v.x / 3.0, v.y / 3.0};
}

Bezier toBezier(const std::vector<num2<double>>& controls) {
    return Bezier::Make(controls[0], controls[1], controls[2], controls[3]);
}

std::vector<num2<double>> slice(const std::vector<num2<double>>& points, size_t from, size_t to) {
    return {points.begin() + static_cast<std::ptrdiff_t>(from),
            points.begin() + static_cast<std::ptrdiff_t>(to) + 1};
}

// Fits the stretches between consecutive breaks, which index into points.
void fitStretches(Path& target, const std::vector<num2<double>>& points, const std::vector<size_t>& breaks,
                  const std::vector<num2<double>>& tangents, double error, bool defaultHandles) {
    std::vector<Bezier> curves;
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        const size_t from = breaks[k];
        const size_t to = breaks[k + 1];
        // Repeated or descending breaks make an empty piece.
        if (from >= to || to >= points.size()) {
            continue;
        }
        fitCubic(curves, slice(points, from, to), tangents[k], scaled(tangents[k + 1], -1.0), error,
                 defaultHandles);
    }
    for (const Bezier& curve : curves) {
        target.cubicTo(curve.p1, curve.p2, curve.p3);
    }
}

} // namespace

void getPolyBezier(Path& target, const PointsAndBreaks& input, double error, bool closed, bool defaultHandles,
                   std::optional<double> closeDistance, std::optional<num2<double>> startTangent) {
    const auto& [points, breaks] = input;
    if (breaks.size() < 2 || points.empty()) {
        return;
    }
    if (closed) {
        getClosedPolyBezier(target, input, error, defaultHandles, closeDistance);
        return;
    }
    std::vector<num2<double>> tangents = getTangents(input);
    if (target.empty()) {
        target.moveTo(points[0]);
    } else if (startTangent) {
        tangents[0] = *startTangent;
    }
    fitStretches(target, points, breaks, tangents, error, defaultHandles);
}

void getClosedPolyBezier(Path& target, const PointsAndBreaks& input, double error, bool defaultHandles,
                         std::optional<double> closeDistance) {
    const auto& [points, breaks] = input;
    const double zone = closeDistance.value_or(kDefaultCloseDistance);
    size_t g = 0;
    while (g + 1 < points.size() && isWithinDistance(points[g], points[0], zone)) {
        ++g;
    }
    if (g + 1 >= points.size()) {
        spdlog::warn("The whole path is contained within the Close Distance.");
        return;
    }
    std::vector<size_t> kept{g};
    bool firstKept = true;
    for (size_t k = 1; k + 1 < breaks.size(); ++k) {
        const size_t b = breaks[k];
        if (b >= points.size() || isWithinDistance(points[b], points[0], zone)) {
            continue;
        }
        if (firstKept && isWithinDistance(points[b], points[kept[0]], zone / 3.0)) {
            kept[0] = b;
        } else {
            kept.push_back(b);
        }
        firstKept = false;
    }
    size_t l = points.size() - 2;
    while (l >= 1 && isWithinDistance(points[l], points[0], zone)) {
        --l;
    }
    if (l < 1) {
        return;
    }
    if (isWithinDistance(points[l], points[kept.back()], zone / 3.0)) {
        kept.push_back(l);
    }
    const size_t o = kept.front();
    const size_t e = kept.back();
    // The closing cubic needs the tangents of two distinct ends.
    if (kept.size() < 2 || e <= o) {
        return;
    }
    const std::vector<num2<double>> working = slice(points, o, e);
    const std::vector<num2<double>> tangents = getTangents({points, kept});
    for (size_t& b : kept) {
        b -= o;
    }
    target.moveTo(working.front());
    fitStretches(target, working, kept, tangents, error, defaultHandles);
    const double gap = length(minus(working.back(), working.front()));
    target.cubicTo(plus(working.back(), thirdAlong(tangents.back(), gap)),
                   minus(working.front(), thirdAlong(tangents.front(), gap)), working.front());
    target.close();
}

void fitCubic(std::vector<Bezier>& out, const std::vector<num2<double>>& points, num2<double> t1,
              num2<double> t2, double error, bool defaultHandles) {
    if (points.size() < 2) {
        return;
    }
    if (points.size() == 2) {
        const num2<double>& p0 = points[0];
        const num2<double>& p1 = points[1];
        if (defaultHandles) {
            const double d = length(minus(p1, p0));
            out.push_back(Bezier::Make(p0, plus(p0, thirdAlong(t1, d)), plus(p1, thirdAlong(t2, d)), p1));
        } else {
            out.push_back(Bezier::Make(p0, p0, p1, p1));
        }
        return;
    }
    std::vector<double> u = chordLengthParameterize(points);
    std::vector<num2<double>> controls = generateBezier(points, u, t1, t2, defaultHandles);
    auto [maxError, split] = computeMaxError(points, controls, u);
    if (error > maxError) {
        out.push_back(toBezier(controls));
        return;
    }
    if (4.0 * error > maxError) {
        for (int pass = 0; pass < kImprovementPasses; ++pass) {
            std::vector<double> improved = reparameterize(points, u, controls);
            controls = generateBezier(points, improved, t1, t2, defaultHandles);
            std::tie(maxError, split) = computeMaxError(points, controls, improved);
            if (error > maxError) {
                out.push_back(toBezier(controls));
                return;
            }
            u = std::move(improved);
        }
    }
    const num2<double> centre = computeTangent(points, split);
    fitCubic(out, slice(points, 0, split), t1, scaled(centre, -1.0), error, defaultHandles);
    fitCubic(out, slice(points, split, points.size() - 1), centre, t2, error, defaultHandles);
}

std::vector<num2<double>> getTangents(const PointsAndBreaks& input) {
    // Not a structured binding: a lambda below captures points, which clang before 16 does not allow.
    const std::vector<num2<double>>& points = input.first;
    const std::vector<size_t>& breaks = input.second;
    if (breaks.size() < 2) {
        return {};
    }
    if (points.size() < 2) {
        return std::vector<num2<double>>(breaks.size());
    }
    if (points.size() == 2) {
        return std::vector<num2<double>>(breaks.size(), normalised(minus(points[1], points[0])));
    }
    // Breaks are used unchecked; a neighbour outside the list is read as the nearest point.
    const auto at = [&points](size_t i, std::ptrdiff_t step) {
        const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(points.size()) - 1;
        return points[static_cast<size_t>(
            std::clamp(static_cast<std::ptrdiff_t>(i) + step, std::ptrdiff_t{0}, last))];
    };
    std::vector<num2<double>> tangents;
    tangents.reserve(breaks.size());
    for (size_t k = 0; k < breaks.size(); ++k) {
        const size_t i = breaks[k];
        const std::ptrdiff_t ahead = k + 1 < breaks.size() ? 1 : 0;
        const std::ptrdiff_t behind = k > 0 ? -1 : 0;
        tangents.push_back(normalised(minus(at(i, ahead), at(i, behind))));
    }
    return tangents;
}

num2<double> computeTangent(const std::vector<num2<double>>& points, size_t index) {
    if (index == 0 || index + 1 >= points.size()) {
        return {1.0, 0.0};
    }
    return normalised(minus(points[index + 1], points[index - 1]));
}

std::vector<num2<double>> generateBezier(const std::vector<num2<double>>& points,
                                         const std::vector<double>& parameters, num2<double> t1,
                                         num2<double> t2, bool defaultHandles) {
    const auto [left, right] = computeHandleLengths(points, parameters, t1, t2, defaultHandles);
    const num2<double>& first = points.front();
    const num2<double>& last = points.back();
    return {first, plus(first, scaled(t1, left)), plus(last, scaled(t2, right)), last};
}

double newtonRaphsonRootFind(const std::vector<num2<double>>& controls, num2<double> point,
                             double parameter) {
    std::vector<num2<double>> first;
    for (size_t i = 0; i + 1 < controls.size(); ++i) {
        first.push_back(scaled(minus(controls[i + 1], controls[i]), 3.0));
    }
    std::vector<num2<double>> second;
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        second.push_back(scaled(minus(first[i + 1], first[i]), 2.0));
    }
    const num2<double> offset = minus(bezierPoint(controls, parameter), point);
    const num2<double> q1 = bezierPoint(first, parameter);
    const num2<double> q2 = bezierPoint(second, parameter);
    const double numerator = dot(offset, q1);
    const double denominator = dot(q1, q1) + dot(offset, q2);
    if (denominator < 1e-4) {
        return parameter;
    }
    return parameter - numerator / denominator;
}

num2<double> bezierPoint(const std::vector<num2<double>>& polygon, double t) {
    if (polygon.empty()) {
        return {0.0, 0.0};
    }
    std::vector<num2<double>> work = polygon;
    for (size_t n = work.size(); n > 1; --n) {
        for (size_t i = 0; i + 1 < n; ++i) {
            work[i] = plus(scaled(work[i], 1.0 - t), scaled(work[i + 1], t));
        }
    }
    return work[0];
}

std::vector<double> chordLengthParameterize(const std::vector<num2<double>>& points) {
    std::vector<double> u(points.size(), 0.0);
    if (u.empty()) {
        return u;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        u[i] = u[i - 1] + length(minus(points[i], points[i - 1]));
    }
    const double total = std::max(u.back(), 1e-4);
    for (size_t i = 1; i < u.size(); ++i) {
        u[i] /= total;
    }
    return u;
}

std::pair<double, size_t> computeMaxError(const std::vector<num2<double>>& points,
                                          const std::vector<num2<double>>& controls,
                                          const std::vector<double>& parameters) {
    size_t split = points.size() / 2;
    double maximum = 0.0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const double distance = length(minus(bezierPoint(controls, parameters[i]), points[i]));
        if (distance > maximum) {
            maximum = distance;
            split = i;
        }
    }
    return {maximum, split};
}

std::vector<double> reparameterize(const std::vector<num2<double>>& points,
                                   const std::vector<double>& parameters,
                                   const std::vector<num2<double>>& controls) {
    std::vector<double> u(points.size(), 0.0);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        u[i] = newtonRaphsonRootFind(controls, points[i], parameters[i]);
    }
    if (u.size() > 1) {
        u.back() = 1.0;
    }
    return u;
}

std::pair<double, double> computeHandleLengths(const std::vector<num2<double>>& points,
                                               const std::vector<double>& parameters, num2<double> t1,
                                               num2<double> t2, bool defaultHandles) {
    const num2<double>& first = points.front();
    const num2<double>& last = points.back();
    double c00 = 0.0;
    double c01 = 0.0;
    double c11 = 0.0;
    double x0 = 0.0;
    double x1 = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        const double u = parameters[i];
        const double v = 1.0 - u;
        const double b0 = v * v * v;
        const double b1 = 3.0 * u * v * v;
        const double b2 = 3.0 * u * u * v;
        const double b3 = u * u * u;
        const num2<double> a1 = scaled(t1, b1);
        const num2<double> a2 = scaled(t2, b2);
        c00 += dot(a1, a1);
        c01 += dot(a1, a2);
        c11 += dot(a2, a2);
        const num2<double> chord = plus(scaled(first, b0 + b1), scaled(last, b2 + b3));
        const num2<double> r = minus(points[i], chord);
        x0 += dot(a1, r);
        x1 += dot(a2, r);
    }
    const double fallback = defaultHandles ? length(minus(first, last)) / 3.0 : 0.0;
    const double det = c00 * c11 - c01 * c01;
    if (det < 1e-4) {
        return {fallback, fallback};
    }
    const double left = (c11 * x0 - c01 * x1) / det;
    const double right = (c00 * x1 - c01 * x0) / det;
    return {left < 0.01 ? fallback : left, right < 0.01 ? fallback : right};
}

} // namespace orrery
