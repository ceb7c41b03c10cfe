#include "core/nodes/behaviours/PathfinderBehaviour.h"

#include "core/geometry/Line2D.h"
#include "core/geometry/PathMeasure.h"
#include "core/graph/Attribute.h"
#include "core/graph/CompoundGraphSampler.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/behaviours/DeformMeshAlongPath.h"
#include "core/nodes/behaviours/Pulled.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct Ids {
    int inputShape = orrery::attrIdOf("pathfinder", "inputShape");
    int travel = orrery::attrIdOf("pathfinder", "travel");
    int strength = orrery::attrIdOf("pathfinder", "strength");
    int loop = orrery::attrIdOf("pathfinder", "loop");
    int reversePath = orrery::attrIdOf("pathfinder", "reversePath");
    int pathOffset = orrery::attrIdOf("pathfinder", "pathOffset");
    int flip = orrery::attrIdOf("pathfinder", "flip");
    int graph = orrery::attrIdOf("pathfinder", "graph");
    int rotationOffset = orrery::attrIdOf("pathfinder", "rotationOffset");
    int shapePolyMesh = orrery::attrIdOf("shape", "polyMesh");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

void appendTree(const PolyMesh& mesh, orrery::Path& path) {
    for (const PolyMesh& submesh : mesh.submeshes)
        appendTree(submesh, path);
    if (mesh.geometry()->pointCount() > 0)
        path.append(*mesh.geometry());
}

// Degrees from 0 up to 360; a hair below 360 counts as 0.
double directionDegrees(num2<double> from, num2<double> to) {
    double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360.0;
    return std::abs(degrees - 360.0) < std::numeric_limits<double>::epsilon() ? 0.0 : degrees;
}

} // namespace

namespace orrery {

Path meshTreeToPath(const PolyMesh& mesh, const SkMatrix& matrix) {
    Path path;
    appendTree(mesh, path);
    path.transform(matrix);
    return path;
}

void placeOnPath(const Path& path, bool loop, bool wantAngle, double x, Var& out, double addedAngle) {
    PathMeasure measure(path);
    if (loop || (x >= 0 && x <= 1)) {
        if (loop) {
            x = std::fmod(x, 1.0);
            if (x < 0)
                x += 1;
        }
        if (wantAngle)
            out.set_value(measure.angleAtPercent(x) + addedAngle);
        else
            out.setFromDouble2(measure.pointAtPercent(x));
        return;
    }
    const double length = measure.length();
    // Beyond the end the line runs on from the end's direction, before the start backwards from the
    // start's direction.
    Line2D line = x > 1 ? Line2D{measure.pointAtPercent(0.9999), measure.pointAtPercent(1)}
                        : Line2D{measure.pointAtPercent(0), measure.pointAtPercent(0.0001)};
    line.setLength(length * std::fmod(x, 1.0));
    if (wantAngle)
        out.set_value(addedAngle + (x > 1 ? directionDegrees(line.start, line.end)
                                          : directionDegrees(line.end, line.start)));
    else
        out.setFromDouble2(line.end);
}

} // namespace orrery

void pathfinderBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &pathfinderBehaviour::calcOut);
    setNodeOutput("rotation", &pathfinderBehaviour::calcRotation);
}

void pathfinderBehaviour::onIncomingConnection(Attribute* attribute) {
    if (attribute->getId() != "inputShape")
        return;
    attribute->port().addInternalInput("globalTransform");
    attribute->port().addInternalInput("polyMesh");
}

pathfinderBehaviour::InputShape pathfinderBehaviour::inputShape(InputManager& manager) const {
    Attribute* link = getActiveAttribute(ids().inputShape);
    NodeBase* shape = link ? link->inputNode() : nullptr;
    if (!shape)
        return {PolyMesh(), SkMatrix::I()};
    return {manager.value<PolyMesh>(manager.external(link, ids().shapePolyMesh)),
            TransformNode::getCommonTransform(shape, manager.explicitParentNode(), manager)};
}

double pathfinderBehaviour::travelFraction(InputManager& manager) const {
    return orrery::pulled<double>(manager, ids().strength) * 0.01 *
           orrery::pulled<double>(manager, ids().travel) * 0.01;
}

void pathfinderBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double travel = travelFraction(manager);
    const bool loop = pulled<bool>(manager, ids().loop);
    const bool reverse = pulled<bool>(manager, ids().reversePath);
    const InputShape shape = inputShape(manager);
    if (out.type() == typeid(num2<double>) || out.type() == typeid(num3<double>)) {
        orrery::Path path = orrery::meshTreeToPath(shape.mesh, shape.matrix);
        orrery::placeOnPath(reverse ? path.reversed() : path, loop, false, travel, out, 0.0);
        return;
    }
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    const double pathOffset = pulled<double>(manager, ids().pathOffset) * 0.01;
    const bool flip = pulled<bool>(manager, ids().flip);
    const orrery::CompoundGraphSampler graph(getActiveAttribute(ids().graph), manager);
    orrery::Path path = reverse ? shape.mesh.geometry()->reversed() : *shape.mesh.geometry();
    path.transform(shape.matrix);
    orrery::deformMeshAlongPath(path, *mesh, travel, pathOffset, graph, flip, false, false, loop);
}

void pathfinderBehaviour::calcRotation(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled() || out.type() != typeid(double))
        return;
    const double offset = pulled<double>(manager, ids().rotationOffset);
    const double travel = travelFraction(manager);
    const bool loop = pulled<bool>(manager, ids().loop);
    const InputShape shape = inputShape(manager);
    orrery::placeOnPath(orrery::meshTreeToPath(shape.mesh, shape.matrix), loop, true, travel, out, offset);
}
