#include "core/nodes/shapes/LineGenerators.h"

#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CountLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lineGenerators {

// The spiral's degree factor, kept at the six digits stored scenes were drawn with.
constexpr double kSpiralRadiansPerDegree = 0.0174533;

void line::setup() {
    setNodeOutput("out", &line::calcOut);
}

void line::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int divisions = orrery::attrIdOf("simpleLine", "divisions");
        int length = orrery::attrIdOf("simpleLine", "length");
    } id;
    // Any count below -1 draws nothing, as -1 does.
    const int divisions =
        orrery::clampCount(*this, "divisions", std::max(in.value<int>(in.internal(id.divisions)), -1), -1,
                           orrery::kMaxContourPoints - 1);
    const double length = std::max(in.value<double>(in.internal(id.length)), 0.0001);
    mesh->clear();
    const double x0 = -0.5 * length;
    const double step = length / (divisions + 1.0);
    mesh->geometry()->moveTo({x0, 0.0});
    for (int i = 1; i <= divisions + 1; ++i)
        mesh->geometry()->lineTo({x0 + i * step, 0.0});
}

void spiral::setup() {
    setNodeOutput("out", &spiral::calcOut);
}

void spiral::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("spiralLine", "radius");
        int innerRadius = orrery::attrIdOf("spiralLine", "innerRadius");
        int sides = orrery::attrIdOf("spiralLine", "sides");
        int divisions = orrery::attrIdOf("spiralLine", "divisions");
        int startAngle = orrery::attrIdOf("spiralLine", "startAngle");
        int endAngle = orrery::attrIdOf("spiralLine", "endAngle");
    } id;
    const int radius = in.value<int>(in.internal(id.radius));
    const int innerRadius = in.value<int>(in.internal(id.innerRadius));
    const int sides = orrery::clampCount(*this, "sides", in.value<int>(in.internal(id.sides)), 1,
                                         orrery::kMaxContourPoints - 1);
    const int divisions = in.value<int>(in.internal(id.divisions));
    const double a0 = (in.value<double>(in.internal(id.startAngle)) - 90.0) * kSpiralRadiansPerDegree;
    const double a1 = (in.value<double>(in.internal(id.endAngle)) - 90.0) * kSpiralRadiansPerDegree;
    // 64-bit, so that radii of opposite extremes do not overflow.
    const int64_t dr = int64_t(radius) - int64_t(innerRadius);
    std::vector<num2<double>> points;
    points.reserve(size_t(sides) + 1);
    for (int i = 0; i <= sides; ++i) {
        const double theta = a0 + i * ((a1 - a0) / sides);
        const double r = innerRadius + i * (double(dr) / sides);
        points.push_back({r * std::cos(theta), -r * std::sin(theta)});
    }
    if (divisions > 0)
        orrery::subdividePoints(
            points,
            orrery::clampCount(*this, "divisions", divisions, 0, orrery::kMaxContourPoints / (sides + 1) - 1),
            1.0, false);
    mesh->clear();
    mesh->geometry()->addPolygon(points);
}

void bezier::setup() {
    setNodeOutput("out", &bezier::calcOut);
}

void bezier::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int startPosition = orrery::attrIdOf("bezierLine", "startPosition");
        int endPosition = orrery::attrIdOf("bezierLine", "endPosition");
        int startOffset = orrery::attrIdOf("bezierLine", "startOffset");
        int endOffset = orrery::attrIdOf("bezierLine", "endOffset");
    } id;
    const auto p0 = in.value<num2<double>>(in.internal(id.startPosition));
    const auto p3 = in.value<num2<double>>(in.internal(id.endPosition));
    const auto o0 = in.value<num2<double>>(in.internal(id.startOffset));
    const auto o3 = in.value<num2<double>>(in.internal(id.endOffset));
    mesh->clear();
    mesh->geometry()->moveTo(p0);
    mesh->geometry()->cubicTo({p0.x + o0.x, p0.y + o0.y}, {p3.x + o3.x, p3.y + o3.y}, p3);
}

} // namespace lineGenerators
