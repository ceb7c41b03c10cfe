#pragma once

#include "core/graph/NodeRegistry.h"
#include "core/nodes/BindNodeTypes.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace orrery::bench {

// Binds the engine's node classes and loads the node definitions as shipped into the registry.
inline void loadShippedNodeTypes(NodeRegistry& registry) {
    bindNodeTypesAndClasses(nullptr, nullptr);
    std::ifstream file(std::string(ORRERY_SOURCE_DIR) + "/assets/Definitions/nodeDefinitions.json");
    NodeDefinitionLoader().loadDefinitions(&registry, nlohmann::json::parse(file));
}

} // namespace orrery::bench
