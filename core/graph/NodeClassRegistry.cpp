#include "core/graph/NodeClassRegistry.h"

#include "core/graph/NodeRegistry.h"

#include <spdlog/spdlog.h>

NodeClassRegistry* NodeClassRegistry::Default() {
    static NodeClassRegistry registry;
    return &registry;
}

void NodeClassRegistry::setCreator(const std::string& type, Creator&& creator) {
    creators_.try_emplace(type, std::move(creator));
}

const NodeClassRegistry::Creator* NodeClassRegistry::getCreator(const std::string& type) const {
    const auto found = creators_.find(type);
    return found == creators_.end() ? nullptr : &found->second;
}

const NodeDefinition* requireDefinition_(const std::string& type) {
    // Without a registry (before start-up made one, or after it is gone) nothing can be found.
    const NodeRegistry* registry = NodeRegistry::instance();
    const NodeDefinition* definition = registry ? registry->definition(type) : nullptr;
    if (!definition)
        spdlog::debug("Failed to find definition for '{}'.", type);
    return definition;
}

int getAttrId(const NodeDefinition* definition, const std::string& id) {
    return definition ? definition->getAttrId(id) : -1;
}
