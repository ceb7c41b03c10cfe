#include "core/scene/s11n/DeserializationFixes.h"

#include "core/graph/AnimationCurvePath.h"
#include "core/graph/Attribute.h"
#include "core/graph/DependencyGraph.h"
#include "core/graph/NodeBase.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace s11n {

void applyNodeDeserializationFixes(DependencyGraph* graph) {
    for (NodeBase* node : graph->getAllNodes()) {
        auto* path = dynamic_cast<AnimationCurvePath*>(node);
        if (!path)
            continue;
        const Attribute* out = path->getDefaultOutput();
        if (!out) {
            spdlog::critical("No default output on Animated Path.");
            continue;
        }
        const NodeBase::AttributeSet& targets = out->port().getOutputs();
        if (targets.empty())
            continue;
        const Attribute* first = *targets.begin();
        if (first->getNode()->getType() != "celAnimationShape")
            path->resyncUIDs(true);
    }
}

} // namespace s11n

namespace orrery {

void fixConnectionTarget(DependencyGraph* graph, const std::string& nodeId, std::string& attrId) {
    static constexpr std::array<std::string_view, 14> renamed = {"pathfinder",
                                                                 "transformDistribution",
                                                                 "shapeToShader",
                                                                 "blendSubMeshPositions",
                                                                 "boundingBoxConstraint",
                                                                 "isWithin",
                                                                 "pathLength",
                                                                 "boundingBox",
                                                                 "voxelizeDistribution",
                                                                 "shapeEdgeDistribution",
                                                                 "shapePointDistribution",
                                                                 "meshDistribution",
                                                                 "pathDistribution",
                                                                 "materialSampler"};
    if (attrId != "inputPath")
        return;
    const NodeBase* node = graph->getNode(nodeId);
    if (node && std::find(renamed.begin(), renamed.end(), node->getType()) != renamed.end())
        attrId = "inputShape";
}

} // namespace orrery
