#include "core/nodes/shapes/FormulaShapes.h"

#include "core/geometry/MeshUtils.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CountLimits.h"
#include "core/nodes/shapes/PolygonPoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The arc's point at angle a (radians) and radius r: angle 0 points along +y.
num2<double> arcPoint(double a, double r) {
    return {-r * std::sin(a), r * std::cos(a)};
}

} // namespace

void superEllipseNode::setup() {
    setNodeOutput("out", &superEllipseNode::calcOut);
}

void superEllipseNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("superEllipseShape", "radius");
        int divisions = orrery::attrIdOf("superEllipseShape", "divisions");
        int push = orrery::attrIdOf("superEllipseShape", "push");
        int bezier = orrery::attrIdOf("superEllipseShape", "bezier");
    } id;
    const double radius = in.value<double>(in.internal(id.radius));
    const double push = in.value<double>(in.internal(id.push));
    const bool bezier = in.value<bool>(in.internal(id.bezier));
    const int divisions = orrery::clampCount(*this, "divisions", in.value<int>(in.internal(id.divisions)), 0,
                                             orrery::kMaxContourPoints / 101 - 1);
    if (push < 0.01 || radius <= 0.0)
        return;
    mesh->clear();
    orrery::superEllipsePath(radius, push, bezier, divisions, *mesh->geometry());
    mesh->geometry()->close();
}

void superShapeNode::setup() {
    setNodeOutput("out", &superShapeNode::calcOut);
}

void superShapeNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("superShape", "radius");
        int complexity = orrery::attrIdOf("superShape", "complexity");
        int n1 = orrery::attrIdOf("superShape", "n1");
        int n2 = orrery::attrIdOf("superShape", "n2");
        int n3 = orrery::attrIdOf("superShape", "n3");
        int a = orrery::attrIdOf("superShape", "a");
        int b = orrery::attrIdOf("superShape", "b");
    } id;
    const double radius = in.value<double>(in.internal(id.radius));
    const double a = in.value<double>(in.internal(id.a));
    const double b = in.value<double>(in.internal(id.b));
    if (a < 0.01 || b < 0.01 || radius <= 0.0)
        return;
    // Complexity below 1 samples as 1; the sample count 12·m·f stays within the contour limit.
    const int m =
        orrery::clampCount(*this, "complexity", std::max(in.value<int>(in.internal(id.complexity)), 1), 1,
                           orrery::kMaxContourPoints / 12);
    orrery::Path path;
    if (!orrery::superShapePath(radius, m, in.value<double>(in.internal(id.n1)),
                                in.value<double>(in.internal(id.n2)), in.value<double>(in.internal(id.n3)), a,
                                b, path))
        return;
    mesh->clear();
    mesh->setGeometry(path);
    mesh->geometry()->close();
}

void ringEllipseNode::setup() {
    setNodeOutput("out", &ringEllipseNode::calcOut);
}

void ringEllipseNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("ringShape", "radius");
        int divisions = orrery::attrIdOf("ringShape", "divisions");
        int width = orrery::attrIdOf("ringShape", "width");
    } id;
    const double radius = in.value<double>(in.internal(id.radius));
    const double width = in.value<double>(in.internal(id.width));
    const size_t n = size_t(orrery::densityPoints(*this, in.value<int>(in.internal(id.divisions))));
    mesh->clear();
    std::vector<num2<double>> outer = orrery::scaledPolygonPoints(n, float(radius), false);
    mesh->geometry()->addPolygon(outer);
    mesh->geometry()->close();
    std::vector<num2<double>> inner = orrery::scaledPolygonPoints(n, float(width), false);
    std::reverse(inner.begin(), inner.end());
    mesh->geometry()->addPolygon(inner);
    mesh->geometry()->close();
}

void arcEllipseNode::setup() {
    setNodeOutput("out", &arcEllipseNode::calcOut);
}

void arcEllipseNode::calcOut(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int radius = orrery::attrIdOf("arcShape", "radius");
        int divisions = orrery::attrIdOf("arcShape", "divisions");
        int width = orrery::attrIdOf("arcShape", "width");
        int startAngle = orrery::attrIdOf("arcShape", "startAngle");
        int endAngle = orrery::attrIdOf("arcShape", "endAngle");
        int bezier = orrery::attrIdOf("arcShape", "bezier");
    } id;
    const double radius = in.value<double>(in.internal(id.radius));
    const double width = in.value<double>(in.internal(id.width));
    const double startAngle = in.value<double>(in.internal(id.startAngle));
    const double endAngle = in.value<double>(in.internal(id.endAngle));
    const bool bezier = in.value<bool>(in.internal(id.bezier));
    const int count = orrery::densityPoints(*this, in.value<int>(in.internal(id.divisions)));
    const double outer = std::max(radius, width);
    const double inner = std::min(radius, width);
    const double a0 = std::min(startAngle, endAngle);
    const double a1 = std::max(startAngle, endAngle);
    mesh->clear();
    if (!(outer > 0.0))
        return;
    orrery::Path& path = *mesh->geometry();
    if (!(a1 - a0 > 0.0)) {
        path.moveTo(arcPoint(a0 * kRadiansPerDegree, outer));
        path.lineTo(arcPoint(a0 * kRadiansPerDegree, inner));
        path.close();
        return;
    }
    const bool fullTurn = std::abs(a0 - a1) * kRadiansPerDegree >= 2.0 * std::numbers::pi;
    if (bezier) {
        if (fullTurn) {
            path.addEllipse({0.0, 0.0}, {outer, outer}, false);
            orrery::Path hole;
            hole.addEllipse({0.0, 0.0}, {inner, inner}, false);
            path.append(hole.reversed());
            return;
        }
        mesh->setGeometry(orrery::MeshUtils::createArcShape(a0 * kRadiansPerDegree, a1 * kRadiansPerDegree,
                                                            inner, outer, std::nullopt));
        mesh->geometry()->close();
        return;
    }
    const double span = a1 - a0 >= 360.0 ? 360.0 : a1 - a0;
    const double step = span / (count - 1) * kRadiansPerDegree;
    if (fullTurn) {
        path.moveTo({outer, 0.0});
        for (int e = 1; e < count; ++e)
            path.lineTo({outer * std::cos(-e * step), outer * std::sin(-e * step)});
        path.close();
        if (inner != 0.0) {
            orrery::Path hole;
            hole.moveTo({inner, 0.0});
            for (int i = 1; i < count; ++i)
                hole.lineTo({inner * std::cos(i * step), inner * std::sin(i * step)});
            hole.close();
            path.append(hole);
        }
        return;
    }
    std::vector<num2<double>> points;
    points.reserve(size_t(2 * count));
    double angle = a0 * kRadiansPerDegree;
    for (int i = 0; i < count; ++i) {
        points.push_back(arcPoint(angle, inner));
        angle += step;
    }
    for (int i = 0; i < count; ++i) {
        angle -= step;
        points.push_back(arcPoint(angle, outer));
    }
    path.addPolygon(points);
    path.close();
}
