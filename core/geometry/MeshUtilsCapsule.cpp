#include "core/geometry/MeshUtils.h"

#include "core/geometry/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrery::MeshUtils {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kCircleSides = 100;
constexpr double kCircleStep = 0.06283185307179587;

num2<double> direction(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

num2<double> tangent(double angle) {
    return {-std::sin(angle), std::cos(angle)};
}

num2<double> lerp(const num2<double>& a, const num2<double>& b, double t) {
    return plus(a, scaled(minus(b, a), t));
}

Path circle(const num2<double>& centre, double radius, bool bezier) {
    Path path;
    if (bezier) {
        path.addEllipse(centre, {radius, radius}, false);
        return path;
    }
    path.moveTo({radius, 0});
    double a = 0.0;
    for (int i = 1; i < kCircleSides; ++i) {
        a += kCircleStep;
        path.lineTo(scaled(direction(a), radius));
    }
    orrery::translate(path, centre);
    path.close();
    return path;
}

// One cap of a circle about centre, as straight steps of a hundredth of a turn with extra points
// inside each step; answers the angle where it ended.
double addPolygonCap(Path& path, const num2<double>& centre, double radius, double from, double span,
                     int extra) {
    const int steps = static_cast<int>(std::ceil(span * 100 / (2 * kPi)));
    const double step = span / steps;
    const int k = extra + 1;
    double theta = from;
    for (int i = 0; i < steps; ++i) {
        for (int j = 1; j <= k; ++j) {
            path.lineTo(plus(centre, scaled(direction(theta + j * step / k), radius)));
        }
        theta += step;
    }
    return theta;
}

void addPolygonSide(Path& path, const num2<double>& from, const num2<double>& to, int extra) {
    const int m = extra + 1;
    for (int j = 1; j <= m; ++j) {
        path.lineTo(lerp(from, to, static_cast<double>(j) / m));
    }
}

// One cap as cubic pieces of at most a quarter turn, their count a power of two.
void addCurvedCap(Path& path, const num2<double>& centre, double radius, double from, double span) {
    double q = 2 * kPi / span;
    int pieces = 1;
    while (q < 4) {
        q *= 2;
        pieces *= 2;
    }
    const double handle = 4 * radius * std::tan(kPi / (2 * q)) / 3;
    const double piece = span / pieces;
    const auto onCircle = [&](double a) { return plus(centre, scaled(direction(a), radius)); };
    for (int i = 0; i < pieces; ++i) {
        const double a = from + i * piece;
        const double b = a + piece;
        path.cubicTo(plus(onCircle(a), scaled(tangent(a), handle)),
                     minus(onCircle(b), scaled(tangent(b), handle)), onCircle(b));
    }
}

} // namespace

Path createCapsule(num2<double> start, num2<double> end, num2<double> radius, num2<double> trimEnds,
                   bool bezier, num2<int> divisions, std::optional<num2<double>> center) {
    const double r0 = radius.x;
    const double r1 = radius.y;
    if (r0 == 0.0 && r1 == 0.0) {
        return Path();
    }
    // Without finite ends and radii there is no outline, nor a number of polygon steps.
    for (const double v : {start.x, start.y, end.x, end.y, r0, r1}) {
        if (!std::isfinite(v)) {
            return Path();
        }
    }
    const double t0 = std::clamp(trimEnds.x / 100, 0.0, 1.0);
    double t1 = std::clamp(trimEnds.y / 100, 0.0, 1.0);
    if (t0 > 0.0 || t1 < 1.0) {
        t1 = std::max(t1, t0);
        const num2<double> axis = minus(end, start);
        return createCapsule(plus(start, scaled(axis, t0)), plus(start, scaled(axis, t1)),
                             {r0 + t0 * (r1 - r0), r0 + t1 * (r1 - r0)}, {0, 100}, bezier, divisions, center);
    }
    const num2<double> offset = center.value_or(num2<double>{});
    const double distance = length(minus(end, start));
    if (start == end || 2 * std::max(r0, r1) > std::abs(r0 + r1 + distance)) {
        return circle(plus(r1 >= r0 ? end : start, offset), std::max(r0, r1), bezier);
    }
    const auto onStart = [&](double a) { return plus(start, scaled(direction(a), r0)); };
    const auto onEnd = [&](double a) { return plus(end, scaled(direction(a), r1)); };
    const double alpha = std::asin(std::clamp((r1 - r0) / distance, -1.0, 1.0));
    const double beta = std::atan2(end.y - start.y, end.x - start.x);
    const double theta0 = beta + kPi / 2 + alpha;
    const double span0 = kPi - 2 * alpha;
    const double theta1 = 4.71238898038469 - alpha + beta;
    const double span1 = kPi + 2 * alpha;

    Path path;
    path.moveTo(onStart(theta0));
    if (bezier) {
        if (r0 != 0.0) {
            addCurvedCap(path, start, r0, theta0, span0);
        }
        path.lineTo(onEnd(theta1));
        if (r1 != 0.0) {
            addCurvedCap(path, end, r1, theta1, span1);
        }
    } else {
        const double startEnded =
            r0 != 0.0 ? addPolygonCap(path, start, r0, theta0, span0, divisions.y) : theta0;
        addPolygonSide(path, onStart(startEnded), onEnd(theta1), divisions.x);
        const double endEnded = r1 != 0.0 ? addPolygonCap(path, end, r1, theta1, span1, divisions.y) : theta1;
        addPolygonSide(path, onEnd(endEnded), onStart(theta0), divisions.x);
    }
    path.close();
    orrery::translate(path, offset);
    return path;
}

Path createCapsule(double length, num2<double> radius, num2<double> trimEnds, bool bezier,
                   num2<int> divisions, std::optional<num2<double>> center) {
    return createCapsule({0, 0}, {length, 0}, radius, trimEnds, bezier, divisions, center);
}

} // namespace orrery::MeshUtils
