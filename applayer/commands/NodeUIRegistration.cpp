#include "applayer/commands/NodeUIRegistration.h"

#include "api/Api.h"
#include "api/PathManager.h"
#include "core/graph/NodeRegistry.h"
#include "core/graph/TextLoader.h"
#include "core/scene/NodeDefinitionLoader.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <fstream>

void registerNodeUIComponents(Api* api) {
    if (NodeRegistry* registry = NodeRegistry::instance()) {
        const std::string path = orrery::PathManager::assetFile("Definitions/nodeDefinitions.json");
        std::ifstream file(path);
        const nlohmann::json definitions = nlohmann::json::parse(file, nullptr, false);
        // Without definitions no node can be made: say so rather than fail later, node by node.
        if (!definitions.is_array())
            spdlog::error("Could not read the node definitions: {}", path);
        NodeDefinitionLoader().loadDefinitions(registry, definitions);
    }
    TextLoader(*api->textRegistry())
        .loadFromFile(orrery::PathManager::assetFile("Definitions/nodeStrings.json"));
}
