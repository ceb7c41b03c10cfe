#include "core/nodes/distributions/CrossingDistributions.h"

#include "core/geometry/GridPoints.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/MeshWalk.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/ShapeNodeIds.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

#include <optional>
#include <vector>

namespace {

struct VoxelIds {
    explicit VoxelIds(const NodeDefinition* definition)
        : inputShape(getAttrId(definition, "inputShape")), size(getAttrId(definition, "size")),
          screenSpace(getAttrId(definition, "screenSpace")), resolution(getAttrId(definition, "resolution")) {
    }

    int inputShape, size, screenSpace, resolution;
};

} // namespace

void voxelizeDistribution::setup() {
    setNodeOutput("out", &voxelizeDistribution::calcOut);
}

void voxelizeDistribution::onIncomingConnection(Attribute* attribute) {
    distributions::watchConnectedShape(attribute, "inputShape");
}

void voxelizeDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const VoxelIds ids(definition());
    const double size = manager.value<double>(manager.internal(ids.size));
    const bool screenSpace = manager.value<bool>(manager.internal(ids.screenSpace));
    Attribute* resolutionAttr = manager.internal(ids.resolution);
    const num2<int> resolution = screenSpace && resolutionAttr && resolutionAttr->inputAttr()
                                     ? manager.value<num2<int>>(resolutionAttr)
                                     : num2<int>{0, 0};
    if (size < 1)
        return;
    distributions::preparePoints(*points, 0);
    Attribute* inputShape = manager.internal(ids.inputShape);
    if (!inputShape || !inputShape->inputAttr()) {
        setNotificationFlag(0);
        return;
    }
    const SkMatrix matrix = TransformNode::getTransform(inputShape->inputNode(), manager);
    const auto mesh = manager.value<PolyMesh>(manager.external(inputShape, shapeIds().polyMesh));
    orrery::forEachPostOrder(mesh, [&](const PolyMesh& part) {
        if (part.geometry()->pointCount() == 0)
            return;
        orrery::Path geometry = *part.geometry();
        geometry.transform(matrix);
        orrery::fillGridPoints(geometry, size, screenSpace, resolution, points->positions);
    });
}

void intersectionDistribution::setup() {
    setNodeOutput("out", &intersectionDistribution::calcOut);
}

void intersectionDistribution::onIncomingConnection(Attribute* attribute) {
    distributions::watchConnectedShape(attribute, "inputShapes");
}

void intersectionDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    Attribute* shapes = getNodeAttribute("inputShapes");
    if (!shapes || shapes->getChildren().size() < 2)
        return;
    distributions::preparePoints(*points, 100);
    const std::vector<Attribute*>& entries = shapes->getChildren();
    const auto enabled = [](Attribute* entry) {
        return entry->getChildren().size() >= 2 && entry->getChild(size_t{1})->getValue().as<bool>();
    };
    const auto outline = [&](Attribute* entry) {
        Attribute* link = entry->getChild(size_t{0});
        const auto mesh = manager.value<PolyMesh>(manager.external(link, shapeIds().polyMesh));
        orrery::Path path = mesh.getFlattenedPath();
        if (NodeBase* node = link->inputNode())
            path.transform(TransformNode::getGlobalTransform(node, manager));
        return path;
    };
    for (size_t c = 0; c < entries.size(); ++c) {
        if (!enabled(entries[c]))
            continue;
        const orrery::Path first = outline(entries[c]);
        for (size_t i = c + 1; i < entries.size(); ++i) {
            if (enabled(entries[i]))
                orrery::findIntersections(points->positions, first, outline(entries[i]));
        }
    }
}
