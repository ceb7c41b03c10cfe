#include "core/geometry/CurveFitting.h"
#include "core/geometry/DouglasPeuckerStep.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathResampling.h"
#include "core/nodes/shapes/FormulaShapes.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace orrery {
namespace {

double sign(double value) {
    return value > 0.0 ? 1.0 : value < 0.0 ? -1.0 : 0.0;
}

// Keeps the significant samples and fits cubics through them.
void fitSamples(std::vector<num2<double>> points, double radius, Path& path) {
    const double tolerance = 0.06 * radius;
    std::vector<num2<double>> keptPoints;
    std::vector<uint64_t> keptIndices;
    douglasPeuckerStep(points, 0, points.size() - 1, tolerance * tolerance, keptPoints, keptIndices);
    std::vector<size_t> kept{0};
    kept.insert(kept.end(), keptIndices.begin(), keptIndices.end());
    kept.push_back(points.size() - 1);
    getPolyBezier(path, {std::move(points), std::move(kept)}, radius * 0.005, false, false, std::nullopt,
                  std::nullopt);
}

} // namespace

void superEllipsePath(double radius, double push, bool bezier, int divisions, Path& path) {
    const int samples = bezier ? 200 : 100;
    const double step = 2.0 * std::numbers::pi / samples;
    const double exponent = 2.0 / push;
    std::vector<num2<double>> points;
    points.reserve(samples + 1);
    double angle = 0.0;
    for (int k = 0; k <= samples; ++k) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        points.push_back({sign(c) * std::pow(std::abs(c), exponent) * radius,
                          sign(s) * std::pow(std::abs(s), exponent) * radius});
        angle += step;
    }
    if (bezier) {
        fitSamples(std::move(points), radius, path);
        return;
    }
    subdividePoints(points, divisions, 1.0, true);
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
}

double superformulaRadius(double theta, int m, double n1, double n2, double n3, double a, double b) {
    const double quarter = m * theta / 4.0;
    return std::pow(std::pow(std::abs(std::cos(quarter) / a), n2) +
                        std::pow(std::abs(std::sin(quarter) / b), n3),
                    -1.0 / n1);
}

bool superShapePath(double radius, int m, double n1, double n2, double n3, double a, double b, Path& path) {
    const double twelveM = 12.0 * m;
    const int count = int(twelveM * std::round((twelveM + 276.0) / twelveM));
    if (n1 > -0.001 && n1 < 0.001)
        n1 = sign(n1) * 0.001;
    const double step = 2.0 * std::numbers::pi / count;
    std::vector<num2<double>> points;
    points.reserve(size_t(count) + 1);
    double largest = 0.0;
    for (int k = 0; k <= count; ++k) {
        const double theta = k * step;
        const double r = superformulaRadius(theta, m, n1, n2, n3, a, b);
        if (r > largest)
            largest = r;
        points.push_back({std::cos(theta) * r, std::sin(theta) * r});
    }
    // All samples at the origin, or one at infinity: there is no outline to scale to the radius.
    if (!(largest > 0.0) || !std::isfinite(largest))
        return false;
    const double scale = radius / largest;
    for (num2<double>& p : points)
        p = {p.x * scale, p.y * scale};
    fitSamples(std::move(points), radius, path);
    return true;
}

} // namespace orrery
