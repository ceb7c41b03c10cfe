#include "core/nodes/distributions/DistributionOutput.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/data/PointData.h"

#include <spdlog/spdlog.h>

#include <new>

namespace distributions {

PointData* pointsOf(Var& out) {
    return orrery::heldValue<PointData>(out);
}

bool preparePoints(PointData& points, uint64_t count) {
    if (count > points.positions.max_size() || count > points.rotationLines.max_size()) {
        spdlog::error("Distribution of {} points is too large", count);
        return false;
    }
    try {
        points.reserve(size_t(count));
    } catch (const std::bad_alloc&) {
        spdlog::error("Distribution of {} points is too large", count);
        return false;
    }
    points.positions.clear();
    points.rotationLines.clear();
    points.timeOffsets.clear();
    points.sizes.clear();
    return true;
}

int distributionOutId() {
    static const int id = getAttrId(requireDefinition_("distribution"), "out");
    return id;
}

void watchConnectedShape(Attribute* attribute, const char* id) {
    if (attribute->topmost()->getId() != id)
        return;
    attribute->port().addInternalInput("globalTransform");
    attribute->port().addInternalInput("polyMesh");
}

bool pullDistribution(const InputManager& manager, Attribute* input, PointData& points) {
    return manager.pull(manager.external(input, distributionOutId()), points);
}

} // namespace distributions
