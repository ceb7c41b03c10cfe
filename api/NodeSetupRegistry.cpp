#include "api/NodeSetupRegistry.h"

#include "core/graph/NodeDefinition.h"

#include <spdlog/spdlog.h>

NodeSetupRegistry& NodeSetupRegistry::Default() {
    static NodeSetupRegistry registry;
    return registry;
}

void NodeSetupRegistry::setSetup(const std::string& type, Setup&& setup) {
    if (!setups_.emplace(type, std::move(setup)).second)
        spdlog::error("Node set-up for '{}' is already registered.", type);
}

void NodeSetupRegistry::setExtraSetup(Setup&& setup) {
    extraSetup_ = std::move(setup);
}

NodeSetupRegistry::Setup NodeSetupRegistry::getSetup(const NodeDefinition* definition) const {
    if (!definition)
        return {};
    const auto found = setups_.find(definition->getNodeType());
    return found == setups_.end() ? Setup() : found->second;
}

NodeSetupRegistry::Setup NodeSetupRegistry::getExtraSetup() const {
    return extraSetup_;
}
