#include "core/nodes/distributions/MeshDistribution.h"

#include "core/geometry/MeshWalk.h"
#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/ShapeNodeIds.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/data/PointData.h"
#include "core/nodes/distributions/DistributionOutput.h"

#include <spdlog/spdlog.h>

namespace {

struct MeshIds {
    explicit MeshIds(const NodeDefinition* definition)
        : inputShape(getAttrId(definition, "inputShape")), count(getAttrId(definition, "count")),
          fill(getAttrId(definition, "fill")), scaleToFit(getAttrId(definition, "scaleToFit")),
          ignoreEmptySubMeshes(getAttrId(definition, "ignoreEmptySubMeshes")),
          scaleMultiplier(getAttrId(definition, "scaleMultiplier")),
          keepAspectRatio(getAttrId(definition, "keepAspectRatio")),
          useLevels(getAttrId(definition, "useLevels")), level(getAttrId(definition, "level")),
          levelMode(getAttrId(definition, "levelMode")) {}

    int inputShape, count, fill, scaleToFit, ignoreEmptySubMeshes, scaleMultiplier, keepAspectRatio,
        useLevels, level, levelMode;
};

} // namespace

void meshDistribution::setup() {
    setNodeOutput("out", &meshDistribution::calcOut);
}

void meshDistribution::onIncomingConnection(Attribute* attribute) {
    distributions::watchConnectedShape(attribute, "inputShape");
}

void meshDistribution::calcOut(Var& out, InputManager& manager) {
    PointData* points = distributions::pointsOf(out);
    if (!points)
        return;
    static const MeshIds ids(definition());
    const int count = manager.value<int>(manager.internal(ids.count));
    const bool fill = manager.value<bool>(manager.internal(ids.fill));
    const bool scaleToFit = manager.value<bool>(manager.internal(ids.scaleToFit));
    const bool ignoreEmpty = manager.value<bool>(manager.internal(ids.ignoreEmptySubMeshes));
    const double multiplier = manager.value<double>(manager.internal(ids.scaleMultiplier));
    const bool keepAspectRatio = manager.value<bool>(manager.internal(ids.keepAspectRatio));
    const bool useLevels = manager.value<bool>(manager.internal(ids.useLevels));
    const int level = manager.value<int>(manager.internal(ids.level));
    const short levelMode = manager.value<short>(manager.internal(ids.levelMode));
    const int depth = levelMode != 0 ? levelMode : level;
    if (count <= 0 || !distributions::preparePoints(*points, uint64_t(count)))
        return;
    points->fitMode = scaleToFit ? (keepAspectRatio ? 2 : 1) : 0;
    Attribute* inputShape = manager.internal(ids.inputShape);
    if (!inputShape || !inputShape->inputAttr()) {
        spdlog::debug("No mesh connected.");
        return;
    }
    const auto mesh = manager.value<PolyMesh>(manager.external(inputShape, shapeIds().polyMesh));
    const SkMatrix transform = TransformNode::getGlobalTransform(inputShape->inputNode(), manager);
    const auto place = [&](const PolyMesh& part, const orrery::Rect& box) {
        if (ignoreEmpty && part.geometry()->pointCount() == 0)
            return;
        if (!fill && points->positions.size() >= size_t(count))
            return;
        if (!part.visible())
            return;
        SkPoint centre;
        transform.mapXY(float(box.position.x + box.size.x / 2), float(box.position.y + box.size.y / 2),
                        &centre);
        points->positions.push_back({double(centre.fX), double(centre.fY)});
        points->sizes.push_back({box.size.x * multiplier, box.size.y * multiplier});
    };
    if (useLevels)
        orrery::forEachAtDepth(
            mesh, depth, [&](const PolyMesh& part) { place(part, part.getFlattenedPath().boundingRect()); });
    else
        orrery::forEachPostOrder(mesh,
                                 [&](const PolyMesh& part) { place(part, part.geometry()->boundingRect()); });
}
