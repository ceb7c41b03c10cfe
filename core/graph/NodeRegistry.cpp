#include "core/graph/NodeRegistry.h"

#include "core/graph/NodeDefinition.h"

#include <spdlog/spdlog.h>

namespace {

NodeRegistry* currentRegistry = nullptr;

} // namespace

NodeRegistry::NodeRegistry(bool makeCurrent) {
    if (makeCurrent)
        currentRegistry = this;
}

NodeRegistry::~NodeRegistry() {
    if (currentRegistry == this)
        currentRegistry = nullptr;
}

NodeRegistry* NodeRegistry::instance() {
    if (!currentRegistry)
        spdlog::debug("Error: No existing node registry.");
    return currentRegistry;
}

void NodeRegistry::setInstance(NodeRegistry* registry) {
    currentRegistry = registry;
}

void NodeRegistry::registerDefinitions(NodeDefinition* definition) {
    std::unique_ptr<NodeDefinition> owned(definition);
    if (!definition)
        return;
    const std::string type = definition->getNodeType();
    if (type.empty()) {
        spdlog::debug("NodeBase type can't be empty.");
        return;
    }
    if (definitions_.contains(type)) {
        spdlog::debug("Definitions for node type '{}' already exist.", type);
        return;
    }
    definitions_.emplace(type, std::move(owned));
}

const NodeDefinition* NodeRegistry::definition(const std::string& type) const {
    const auto found = definitions_.find(type);
    return found == definitions_.end() ? nullptr : found->second.get();
}

void NodeRegistry::deregisterDefinition(const std::string& type) {
    definitions_.erase(type);
}

std::vector<const NodeDefinition*> NodeRegistry::getDefinitions() const {
    std::vector<const NodeDefinition*> all;
    all.reserve(definitions_.size());
    for (const auto& [type, definition] : definitions_)
        all.push_back(definition.get());
    return all;
}
