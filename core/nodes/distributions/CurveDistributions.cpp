#include "core/nodes/distributions/CurveDistributions.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace distributions {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
// Stored scenes were made with these rounded values; exact ones would move every point.
constexpr double kShortRadians = 0.0174533;
constexpr double kGoldenDivisor = 2.618034041870615;

struct CurveIds {
    explicit CurveIds(const NodeDefinition* definition)
        : count(getAttrId(definition, "count")), radius(getAttrId(definition, "radius")),
          seed(getAttrId(definition, "seed")), length(getAttrId(definition, "length")),
          hypo(getAttrId(definition, "hypo")) {}

    int count, radius, seed, length, hypo;
};

struct RoseIds {
    explicit RoseIds(const NodeDefinition* definition)
        : count(getAttrId(definition, "count")), radius(getAttrId(definition, "radius")),
          seed(getAttrId(definition, "seed")), length(getAttrId(definition, "length")) {}

    int count, radius, seed, length;
};

struct SunflowerIds {
    explicit SunflowerIds(const NodeDefinition* definition)
        : count(getAttrId(definition, "count")), radius(getAttrId(definition, "radius")),
          angle(getAttrId(definition, "angle")) {}

    int count, radius, angle;
};

// The rolling-circle curves share everything but how the seed gives the two radii: fixed radius R,
// rolling radius r and pen distance d.
struct Rolling {
    double fixed, pen;
};

template <typename Seed, typename Radii>
void rollingCurve(const NodeBase& node, Var& out, InputManager& manager, Radii radii) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const CurveIds ids(node.definition());
    const int count = manager.value<int>(manager.internal(ids.count));
    const double r = manager.value<double>(manager.internal(ids.radius));
    const auto seed = manager.value<Seed>(manager.internal(ids.seed));
    const double length = manager.value<double>(manager.internal(ids.length));
    const bool hypo = manager.value<bool>(manager.internal(ids.hypo));
    if (count <= 0 || r == 0.0 || !preparePoints(*points, uint64_t(count)))
        return;
    const Rolling rolling = radii(seed, r, hypo);
    const double sign = hypo ? 1.0 : -1.0;
    for (int i = 0; i < count; ++i) {
        const double theta = length * kTurn / count * i;
        const double q = rolling.fixed / r * theta;
        points->positions.push_back({rolling.fixed * std::cos(theta) + sign * rolling.pen * std::cos(q),
                                     rolling.fixed * std::sin(theta) - rolling.pen * std::sin(q)});
    }
}

double fixedRadius(double k, double r, bool hypo) {
    return hypo ? k * r - r : k * r + r;
}

} // namespace

void epicycloid::setup() {
    setNodeOutput("out", &epicycloid::calcOut);
}

void epicycloid::calcOut(Var& out, InputManager& manager) {
    rollingCurve<double>(*this, out, manager, [](double k, double r, bool hypo) {
        return Rolling{fixedRadius(k, r, hypo), r};
    });
}

void epitrochoid::setup() {
    setNodeOutput("out", &epitrochoid::calcOut);
}

void epitrochoid::calcOut(Var& out, InputManager& manager) {
    rollingCurve<num2<double>>(*this, out, manager, [](num2<double> k, double r, bool hypo) {
        return Rolling{fixedRadius(k.x, r, hypo), k.y * r};
    });
}

void rose::setup() {
    setNodeOutput("out", &rose::calcOut);
}

void rose::calcOut(Var& out, InputManager& manager) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const RoseIds ids(definition());
    const int count = manager.value<int>(manager.internal(ids.count));
    const double r = manager.value<double>(manager.internal(ids.radius));
    const auto seed = manager.value<num2<double>>(manager.internal(ids.seed));
    const double length = manager.value<double>(manager.internal(ids.length));
    if (count <= 0 || r == 0.0 || !preparePoints(*points, uint64_t(count)))
        return;
    const double k = seed.x / std::max(1.0, seed.y);
    for (int i = 0; i < count; ++i) {
        const double theta = length * kTurn / count * i;
        points->positions.push_back(
            {r * std::cos(theta) * std::cos(k * theta), r * std::sin(theta) * std::cos(k * theta)});
    }
}

void fibonacci::setup() {
    setNodeOutput("out", &fibonacci::calcOut);
}

void fibonacci::calcOut(Var& out, InputManager& manager) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const SunflowerIds ids(definition());
    const int count = manager.value<int>(manager.internal(ids.count));
    const double radius = manager.value<double>(manager.internal(ids.radius));
    const double angle = manager.value<double>(manager.internal(ids.angle));
    if (count <= 0 || !preparePoints(*points, uint64_t(count)))
        return;
    const double a = angle * kShortRadians / kGoldenDivisor;
    const double root = std::sqrt(double(count));
    for (int i = 1; i <= count; ++i) {
        const double rho = std::sqrt(double(i)) / root;
        points->positions.push_back({std::cos(i * a) * rho * radius, std::sin(i * a) * rho * radius});
    }
}

} // namespace distributions
