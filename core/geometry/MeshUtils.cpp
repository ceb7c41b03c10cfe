#include "core/geometry/MeshUtils.h"

#include "core/geometry/PolyMesh.h"
#include "core/geometry/VectorMath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <execution>
#include <numbers>

namespace orrery::MeshUtils {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 0.017453292519943295;
// Above this many points the hull sorts on the parallel workers.
constexpr size_t kSequentialSortLimit = 3000;

num2<double> polar(const num2<double>& centre, double radius, double angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

num2<double> centreOf(const Rect& r) {
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
}

// Plain less-than for numbers, with NaN after all of them: the sort needs a strict weak order,
// which a NaN coordinate would otherwise break.
bool lessNaNLast(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return !std::isnan(a) && std::isnan(b);
    }
    return a < b;
}

void addCubics(Path& path, const std::vector<num2<double>>& points) {
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
}

} // namespace

Path createCog(int teeth, double radius, double thickness, double toothThickness, double radiusHole,
               num2<double> taper, double midpointPosition, std::optional<num2<double>> center) {
    Path path;
    if (teeth < 3) {
        return path;
    }
    const num2<double> c = center.value_or(num2<double>{});
    const double step = kPi / teeth;
    const double delta = (toothThickness / 100) * step / 2;
    const double span = 2 * delta + step;
    const double f = (taper.y / 100) * span;
    const double g = (taper.x / 100) * span;
    const double outer = radius + thickness / 2;
    const double inner = radius - thickness / 2;
    const double middle = inner + (outer - inner) * midpointPosition;
    path.moveTo(polar(c, outer, f - delta));
    double theta = 0.0;
    for (int i = 0; i < 2 * teeth; ++i) {
        theta += step;
        if (i % 2 == 0) {
            path.lineTo(polar(c, outer, theta - f + delta));
            path.lineTo(polar(c, middle, theta + delta));
            path.lineTo(polar(c, inner, theta + g + delta));
        } else {
            path.lineTo(polar(c, inner, theta - g - delta));
            path.lineTo(polar(c, middle, theta - delta));
            path.lineTo(polar(c, outer, theta + f - delta));
        }
    }
    path.close();
    Path hole;
    hole.addEllipse(c, {radiusHole, radiusHole}, false);
    path.append(hole.reversed());
    return path;
}

Path createArrowBody(double bodyLength, double bodyWidth, std::optional<num2<double>> center) {
    const num2<double> c = center.value_or(num2<double>{});
    Path path;
    path.addRect(num2<double>{c.x + bodyLength / 2, c.y - bodyWidth / 2},
                 num2<double>{c.x - bodyLength / 2, c.y + bodyWidth / 2});
    return path;
}

Path createArrowHead(double bodyLength, double bodyWidth, double headLength, double headWidth,
                     double barbLength, std::optional<num2<double>> center) {
    const num2<double> c = center.value_or(num2<double>{});
    const double a = bodyLength / 2;
    const num2<double> tip = plus(c, {a + headLength, 0});
    Path path;
    path.moveTo(tip);
    path.lineTo(plus(c, {a - barbLength, headWidth / 2}));
    path.lineTo(plus(c, {a, bodyWidth / 2}));
    path.lineTo(plus(c, {a, -bodyWidth / 2}));
    path.lineTo(plus(c, {a - barbLength, -headWidth / 2}));
    path.lineTo(tip);
    return path;
}

std::vector<num2<double>> arcToBeziers(double startAngle, double endAngle, double radius) {
    const double sweep = std::abs(endAngle - startAngle);
    std::vector<num2<double>> points;
    // A sweep without a finite size has no piece count.
    if (!std::isfinite(sweep)) {
        return points;
    }
    const int n = static_cast<int>(std::ceil(2 * sweep / kPi));
    if (n <= 0) {
        return points;
    }
    const double k = std::tan(kPi / (2 * (2 * kPi / sweep) * n));
    const double handle = 4 * radius * k / 3;
    const auto angle = [&](int i) { return i == n ? endAngle : startAngle + i * sweep / n; };
    const auto onArc = [radius](double a) {
        return num2<double>{radius * std::cos(a), radius * std::sin(a)};
    };
    const auto tangent = [handle](double a) {
        return num2<double>{-std::sin(a) * handle, std::cos(a) * handle};
    };
    points.reserve(static_cast<size_t>(3 * n + 1));
    points.push_back(onArc(angle(0)));
    for (int i = 0; i < n; ++i) {
        const double a = angle(i);
        const double b = angle(i + 1);
        points.push_back(plus(onArc(a), tangent(a)));
        points.push_back(minus(onArc(b), tangent(b)));
        points.push_back(onArc(b));
    }
    return points;
}

Path createArc(double startAngle, double endAngle, double radius) {
    const std::vector<num2<double>> points = arcToBeziers(startAngle * kDegrees, endAngle * kDegrees, radius);
    Path path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points.front());
    addCubics(path, points);
    return path;
}

Path createArcShape(double startAngle, double endAngle, double innerRadius, double outerRadius,
                    std::optional<num2<double>> center) {
    const std::vector<num2<double>> outer =
        arcToBeziers(startAngle * kDegrees, endAngle * kDegrees, outerRadius);
    const std::vector<num2<double>> inner =
        arcToBeziers(startAngle * kDegrees, endAngle * kDegrees, innerRadius);
    Path path;
    if (outer.empty()) {
        return path;
    }
    path.moveTo(inner.front());
    path.lineTo(outer.front());
    addCubics(path, outer);
    path.lineTo(inner.back());
    for (size_t i = inner.size() - 1; i >= 3; i -= 3) {
        path.cubicTo(inner[i - 1], inner[i - 2], inner[i - 3]);
    }
    path.close();
    const num2<double> c = center.value_or(num2<double>{});
    SkMatrix rotate;
    rotate.setRotate(90);
    SkMatrix translate;
    translate.setTranslate(static_cast<float>(c.x), static_cast<float>(c.y));
    SkMatrix m;
    m.setConcat(translate, rotate);
    path.transform(m);
    return path;
}

std::vector<num2<double>> makeConvexHull(std::vector<num2<double>> points) {
    if (points.size() < 4) {
        return points;
    }
    const auto before = [](const num2<double>& a, const num2<double>& b) {
        return lessNaNLast(a.x, b.x) || (!lessNaNLast(b.x, a.x) && lessNaNLast(a.y, b.y));
    };
    if (points.size() > kSequentialSortLimit) {
        std::sort(std::execution::par, points.begin(), points.end(), before);
    } else {
        std::sort(points.begin(), points.end(), before);
    }
    std::vector<num2<double>> hull(2 * points.size());
    size_t k = 0;
    const auto turnsLeft = [&hull, &k](const num2<double>& p) {
        return cross(minus(hull[k - 1], hull[k - 2]), minus(p, hull[k - 2])) > 0;
    };
    for (const num2<double>& p : points) {
        while (k >= 2 && !turnsLeft(p)) {
            --k;
        }
        hull[k++] = p;
    }
    const size_t lower = k + 1;
    for (size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && !turnsLeft(points[i])) {
            --k;
        }
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

num2<double> getMeshPosition(PolyMesh* mesh) {
    const SkMatrix total = mesh->totalTransform();
    if (total != SkMatrix::I()) {
        const SkPoint origin = total.mapXY(0, 0);
        return {origin.fX, origin.fY};
    }
    const Path* geometry = mesh->geometry();
    return centreOf(geometry->empty() ? mesh->fullBoundingBox() : geometry->boundingRect());
}

void alignPivotToBoundsCenter(PolyMesh& mesh) {
    const num2<double> c = centreOf(mesh.fullBoundingBox());
    // The inverse of the translation to the centre, in the precision the matrix holds.
    SkMatrix back;
    back.setTranslate(-static_cast<float>(c.x), -static_cast<float>(c.y));
    mesh.setTransform(SkMatrix::Concat(mesh.transform(), back));
}

std::string pythonPoints(std::vector<num2<double>> points) {
    std::string out;
    for (size_t i = 0; i < points.size(); ++i) {
        out += i == 0 ? "[(" : "), (";
        out += fmt::format("{:f}, {:f}", points[i].x, points[i].y);
    }
    out += ")],";
    return out;
}

} // namespace orrery::MeshUtils
