#include "tests/core/scene/ShippedDefinitions.h"

#include "core/graph/AnimationCurvePath.h"
#include "core/graph/NodeDefinition.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/nodes/ElementNode.h"
#include "core/scene/NodeDefinitionLoader.h"
#include "tests/core/script/SharedScriptEngine.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace orrery::test {

nlohmann::json shippedDefinitionsJson() {
    return nlohmann::json::parse(
        readFile(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json"), nullptr,
        false);
}

ShippedDefinitions::ShippedDefinitions() {
    ensureScriptEngine();
    orrery::bindNodeTypesAndClasses(nullptr, nullptr);
    NodeDefinitionLoader().loadDefinitions(&registry, shippedDefinitionsJson());
    for (const NodeDefinition* definition : registry.getDefinitions()) {
        auto* bound = const_cast<NodeDefinition*>(definition);
        if (definition->getNodeType() == "animationPath")
            bound->setCreator([] { return std::make_unique<AnimationCurvePath>(); });
        else if (!definition->getCreator() && definition->isOfType("element"))
            bound->setCreator([] { return std::make_unique<ElementNode>(); });
    }
}

} // namespace orrery::test
