#include "core/nodes/distributions/ParticleDistribution.h"

#include "core/geometry/PolyMesh.h"
#include "core/geometry/Stroke.h"
#include "core/geometry/VectorFill.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/ShapeNodeIds.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/ParticleShapeData.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

namespace distributions {

void particle::setup() {
    setNodeOutput("out", &particle::calcOut);
}

void particle::calcOut(Var& out, InputManager& manager) {
    PointData* points = pointsOf(out);
    if (!points)
        return;
    static const int inputShapeId = getAttrId(definition(), "inputShape");
    Attribute* inputShape = manager.internal(inputShapeId);
    if (!inputShape || !inputShape->inputAttr())
        return;
    const auto mesh = manager.value<PolyMesh>(manager.external(inputShape, shapeIds().polyMesh));
    const SkMatrix transform = TransformNode::getGlobalTransform(inputShape->inputNode(), manager);
    preparePoints(*points, 0);
    points->useRotations = true;
    if (!mesh.particles)
        return;
    const ParticlePoolData& pool = mesh.particles->pool;
    points->positions.reserve(pool.particles.size());
    for (const ParticleData& record : pool.particles) {
        if (!record.alive)
            continue;
        const SkPoint p = transform.mapPoint(
            {float(record.position.x * pool.worldScale), float(record.position.y * pool.worldScale)});
        points->positions.push_back({double(p.fX), double(p.fY)});
        points->timeOffsets.push_back(double(record.activationStep));
        points->rotationLines.push_back({{0.0, 0.0}, record.velocity});
    }
}

void pointToVector::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &pointToVector::calcOut);
}

void pointToVector::calcOut(Var& out, InputManager& manager) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh)
        return;
    static const int distributionId = getAttrId(definition(), "distribution");
    static const int colorId = getAttrId(definition(), "shapeColor");
    static const int closeId = getAttrId(definition(), "closePath");
    PointData points;
    pullDistribution(manager, manager.internal(distributionId), points);
    Color color(0xFF000000u);
    manager.pull(manager.internal(colorId), color);
    const bool close = manager.value<bool>(manager.internal(closeId));

    mesh->clear();
    mesh->fill = VectorFill(Color(0xFFFFFF00u));
    Stroke stroke;
    stroke.fill = VectorFill(color);
    stroke.width = 1.0;
    stroke.miterLimit = 10.0;
    mesh->stroke = stroke;
    orrery::Path* geometry = mesh->geometry();
    for (size_t i = 0; i < points.positions.size(); ++i) {
        if (i == 0)
            geometry->moveTo(points.positions[i]);
        else
            geometry->lineTo(points.positions[i]);
    }
    // A line segment back to the start, not a close: the outline stays open for strokes and trims.
    if (close && !points.positions.empty())
        geometry->lineTo(points.positions.front());
    applyCommon(out, manager);
}

} // namespace distributions
