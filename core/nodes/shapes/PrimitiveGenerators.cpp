#include "core/nodes/shapes/PrimitiveGenerators.h"

#include "core/geometry/PathResampling.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CountLimits.h"
#include "core/nodes/shapes/PolygonPoints.h"

#include <algorithm>

namespace {

// The inner radius of a star without its own: 2.3 as stored in single precision.
constexpr double kInnerRadiusDivisor = 2.299999952316284;

// Edge subdivisions, bounded so that the contour stays within the point limit.
int subdivisions(const NodeBase& node, int divisions, size_t points) {
    const int most = int(orrery::kMaxContourPoints / std::max<size_t>(points, 1)) - 1;
    return orrery::clampCount(node, "divisions", divisions, 0, std::max(most, 0));
}

void setPolygon(PolyMesh& mesh, std::vector<num2<double>>& points) {
    mesh.clear();
    mesh.geometry()->addPolygon(points);
    mesh.geometry()->close();
}

} // namespace

void starNode::setup() {
    setNodeOutput("out", &starNode::calcOut);
}

void starNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("starShape", "radius");
        int useInnerRadius = orrery::attrIdOf("starShape", "useInnerRadius");
        int innerRadius = orrery::attrIdOf("starShape", "innerRadius");
        int sides = orrery::attrIdOf("starShape", "sides");
        int divisions = orrery::attrIdOf("starShape", "divisions");
        int useIndividualRadii = orrery::attrIdOf("starShape", "useIndividualRadii");
    } id;
    Attribute* radiusAttr = in.internal(id.radius);
    Attribute* innerAttr = in.internal(id.innerRadius);
    double radius = in.value<double>(radiusAttr);
    const bool useInnerRadius = in.value<bool>(in.internal(id.useInnerRadius));
    double innerRadius = useInnerRadius ? in.value<double>(innerAttr) : radius / kInnerRadiusDivisor;
    const int sides = orrery::clampCount(*this, "sides", std::max(in.value<int>(in.internal(id.sides)), 3), 3,
                                         orrery::kMaxContourPoints / 2);
    const int divisions = in.value<int>(in.internal(id.divisions));
    const bool individual = in.value<bool>(in.internal(id.useIndividualRadii));

    std::vector<num2<double>> points = orrery::starPoints(size_t(2 * sides));
    const auto scale = [&points](size_t i, double r) { points[i] = {points[i].x * r, points[i].y * r}; };
    if (!individual) {
        for (size_t i = 0; i < points.size(); ++i)
            scale(i, i % 2 == 0 ? radius : innerRadius);
    } else {
        const bool radiusDriven = radiusAttr && isRelInConnected(radiusAttr);
        const bool innerDriven = useInnerRadius && innerAttr && isRelInConnected(innerAttr);
        const context::Scope<context::Count> count(in, sides);
        for (int i = 0; i < sides; ++i) {
            const context::Scope<context::Index> index(in, i);
            if (radiusDriven)
                radius = in.value<double>(radiusAttr);
            if (innerDriven)
                innerRadius = in.value<double>(innerAttr);
            scale(size_t(2 * i), radius);
            scale(size_t(2 * i + 1), innerRadius);
        }
    }
    orrery::subdividePoints(points, subdivisions(*this, divisions, points.size()), 1.0, true);
    setPolygon(*mesh, points);
}

void polygonNode::setup() {
    setNodeOutput("out", &polygonNode::calcOut);
}

void polygonNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("polygonShape", "radius");
        int sides = orrery::attrIdOf("polygonShape", "sides");
        int divisions = orrery::attrIdOf("polygonShape", "divisions");
    } id;
    const auto radius = in.value<num2<double>>(in.internal(id.radius));
    const int sides = orrery::clampCount(*this, "sides", std::max(in.value<int>(in.internal(id.sides)), 0), 0,
                                         orrery::kMaxContourPoints);
    const int divisions = in.value<int>(in.internal(id.divisions));
    std::vector<num2<double>> points = orrery::scaledPolygonPoints(size_t(sides), radius, false);
    orrery::subdividePoints(points, subdivisions(*this, divisions, points.size()), 1.0, true);
    setPolygon(*mesh, points);
}

void circleNode::setup() {
    setNodeOutput("out", &circleNode::calcOut);
}

void circleNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("circleShape", "radius");
        int divisions = orrery::attrIdOf("circleShape", "divisions");
    } id;
    const double radius = in.value<double>(in.internal(id.radius));
    const int n = orrery::densityPoints(*this, in.value<int>(in.internal(id.divisions)));
    std::vector<num2<double>> points = orrery::scaledPolygonPoints(size_t(n), float(radius), false);
    setPolygon(*mesh, points);
}

void ellipseNode::setup() {
    setNodeOutput("out", &ellipseNode::calcOut);
}

void ellipseNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("ellipseShape", "radius");
        int divisions = orrery::attrIdOf("ellipseShape", "divisions");
        int bezier = orrery::attrIdOf("ellipseShape", "bezier");
        int semicircle = orrery::attrIdOf("ellipseShape", "semicircle");
    } id;
    const auto radius = in.value<num2<double>>(in.internal(id.radius));
    const int divisions = in.value<int>(in.internal(id.divisions));
    const bool bezier = in.value<bool>(in.internal(id.bezier));
    const bool semicircle = in.value<bool>(in.internal(id.semicircle));
    if (bezier) {
        mesh->clear();
        mesh->geometry()->addEllipse({0.0, 0.0}, radius, semicircle);
        mesh->geometry()->close();
        return;
    }
    std::vector<num2<double>> points =
        orrery::scaledPolygonPoints(size_t(orrery::densityPoints(*this, divisions)), radius, semicircle);
    setPolygon(*mesh, points);
}
