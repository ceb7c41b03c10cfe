#include "tests/core/scene/ShippedDefinitions.h"

#include "core/graph/AnimationCurvePath.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/ElementNode.h"
#include "core/nodes/KeyframeNode.h"
#include "core/nodes/RigControlNode.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "tests/support/TempDir.h"

#include <map>
#include <memory>
#include <string>

namespace orrery::test {

nlohmann::json shippedDefinitionsJson() {
    return nlohmann::json::parse(
        readFile(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json"), nullptr,
        false);
}

ShippedDefinitions::ShippedDefinitions() {
    NodeDefinitionLoader().loadDefinitions(&registry, shippedDefinitionsJson());
    const std::map<std::string, NodeDefinition::Creator> classes = {
        {"compNode", [] { return std::make_unique<CompNode>(); }},
        {"animationPath", [] { return std::make_unique<AnimationCurvePath>(); }},
        {"keyframe", [] { return std::make_unique<KeyframeNode>(); }},
        {"rigControl", [] { return std::make_unique<RigControlNode>(); }},
    };
    for (const NodeDefinition* definition : registry.getDefinitions()) {
        auto* bound = const_cast<NodeDefinition*>(definition);
        if (const auto found = classes.find(definition->getNodeType()); found != classes.end())
            bound->setCreator(found->second);
        else if (definition->isOfType("element"))
            bound->setCreator([] { return std::make_unique<ElementNode>(); });
    }
}

} // namespace orrery::test
