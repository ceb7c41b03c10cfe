#include "core/nodes/shapes/RayShape.h"

#include "core/geometry/Intersections.h"
#include "core/geometry/Line2D.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CountLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// How far the rays reach, in composition units, when nothing stops them.
constexpr double kRayReach = 9001.0;

double squaredDistance(num2<double> a, num2<double> b) {
    const num2<double> d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The candidate nearest to the origin, the earliest on ties.
num2<double> nearest(const std::vector<num2<double>>& candidates, num2<double> origin) {
    num2<double> best = candidates.front();
    double bestDistance = squaredDistance(best, origin);
    for (const num2<double>& candidate : candidates) {
        const double distance = squaredDistance(candidate, origin);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

num2<double> mapped(const SkMatrix& m, num2<double> p) {
    const SkPoint q = m.mapXY(float(p.x), float(p.y));
    return {q.x(), q.y()};
}

orrery::Path ray(const SkMatrix& m, double reach) {
    orrery::Path path;
    path.moveTo({0.0, 0.0});
    path.lineTo({reach, 0.0});
    path.transform(m);
    return path;
}

// The four edges of the frame centred on the composition origin, the border taken at most to the centre.
std::vector<Line2D> frameEdges(num2<int> resolution, num2<double> border) {
    const num2<double> halfSize{resolution.x * 0.5, resolution.y * 0.5};
    const num2<double> inset{std::min(halfSize.x, border.x), std::min(halfSize.y, border.y)};
    const double left = -halfSize.x + inset.x;
    const double top = -halfSize.y + inset.y;
    const double right = halfSize.x - inset.x;
    const double bottom = halfSize.y - inset.y;
    return {Line2D{{left, top}, {right, top}}, Line2D{{left, top}, {left, bottom}},
            Line2D{{right, top}, {right, bottom}}, Line2D{{left, bottom}, {right, bottom}}};
}

} // namespace

void rayShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &rayShape::computePolyMesh);
    getNodeAttribute("polyMesh")->context().addContextRequests({context::contextId<context::Position>()});
}

void rayShape::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    if (attribute->topmost()->getId() != "shapes")
        return;
    attribute->port().addInternalInput("polyMesh");
    attribute->port().addInternalInput("globalTransform");
}

void rayShape::computePolyMesh(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const struct {
        int shapes = orrery::attrIdOf("rayLine", "shapes");
        int divisions = orrery::attrIdOf("rayLine", "divisions");
        int collisionMargin = orrery::attrIdOf("rayLine", "collisionMargin");
        int bidirectional = orrery::attrIdOf("rayLine", "bidirectional");
        int border = orrery::attrIdOf("rayLine", "border");
        int resolution = orrery::attrIdOf("rayLine", "resolution");
        int shapePolyMesh = getAttrId(requireDefinition_("shape"), "polyMesh");
    } id;
    Attribute* shapes = getActiveAttribute(id.shapes);
    const int divisions = in.value<int>(in.internal(id.divisions));
    const double margin = in.value<double>(in.internal(id.collisionMargin));
    const bool bidirectional = in.value<bool>(in.internal(id.bidirectional));
    const auto border = in.value<num2<double>>(in.internal(id.border));
    const auto resolution = in.value<num2<int>>(in.internal(id.resolution));

    SkMatrix rayMatrix;
    rayMatrix.setConcat(in.contextValue<context::ShapeTransform>(SkMatrix::I()),
                        TransformNode::getGlobalTransform(this, in));
    SkMatrix inverse;
    if (!rayMatrix.invert(&inverse))
        return;
    const double reach = kRayReach / rayMatrix.getMinScale();
    const orrery::Path forwardRay = ray(rayMatrix, reach);
    const orrery::Path backwardRay = ray(rayMatrix, -reach);
    const num2<double> origin = forwardRay.pointAt(0);
    std::vector<num2<double>> forwardHits{forwardRay.pointAt(1)};
    std::vector<num2<double>> backwardHits{backwardRay.pointAt(1)};

    if (shapes) {
        for (Attribute* entry : shapes->getChildren()) {
            if (!entry->inputAttr())
                continue;
            const auto obstacle = in.value<PolyMesh>(in.external(entry, id.shapePolyMesh));
            const SkMatrix transform = TransformNode::getGlobalTransform(entry->inputNode(), in);
            intersectMeshTree(obstacle, transform, forwardRay, backwardRay, forwardHits, backwardHits);
        }
    }
    if (resolution.x > 0 && resolution.y > 0) {
        for (const Line2D& edge : frameEdges(resolution, border)) {
            orrery::findIntersections(forwardHits, forwardRay, edge);
            orrery::findIntersections(backwardHits, backwardRay, edge);
        }
    }
    const num2<double> forward = mapped(inverse, nearest(forwardHits, origin));
    const num2<double> backward = mapped(inverse, nearest(backwardHits, origin));

    mesh->clear();
    // Huge counts would overflow divisions + 1 and size the line beyond memory; below 0 there is no
    // segment, only the start point.
    const int segments =
        orrery::clampCount(*this, "divisions", divisions, -1, orrery::kMaxContourPoints - 1) + 1;
    const double sides = bidirectional ? 2.0 : 1.0;
    const num2<double> span = bidirectional ? forward - backward : forward;
    const double length = std::hypot(span.x, span.y);
    if (length == 0.0 || length - sides * margin <= 0.0)
        return;
    const num2<double> inset = span * (margin / length);
    const num2<double> start = bidirectional ? backward + inset : num2<double>{0.0, 0.0};
    orrery::Path* line = mesh->geometry();
    line->moveTo(start);
    if (segments > 0) {
        const num2<double> reached = span - inset * sides;
        const num2<double> step{reached.x / segments, reached.y / segments};
        for (int i = 1; i <= segments; ++i)
            line->lineTo(start + step * double(i));
    }
    applyCommon(out, in);
}

void rayShape::intersectMeshTree(const PolyMesh& mesh, const SkMatrix& transform,
                                 const orrery::Path& forwardRay, const orrery::Path& backwardRay,
                                 std::vector<num2<double>>& forwardHits,
                                 std::vector<num2<double>>& backwardHits) {
    for (const PolyMesh& child : mesh.submeshes)
        intersectMeshTree(child, transform, forwardRay, backwardRay, forwardHits, backwardHits);
    if (mesh.geometry()->pointCount() == 0)
        return;
    orrery::Path geometry = *mesh.geometry();
    geometry.transform(transform);
    orrery::findIntersections(forwardHits, geometry, forwardRay);
    orrery::findIntersections(backwardHits, geometry, backwardRay);
}
