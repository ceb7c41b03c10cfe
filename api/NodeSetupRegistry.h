#pragma once

#include <functional>
#include <string>
#include <unordered_map>

class NodeBase;
class NodeDefinition;

// The set-up steps that the interface runs on a node it has just created ("createWithSetup"): one per
// node type, matched by the node's own type name (not its super types), and one extra step for every
// node. The first step registered for a type stays; a second one logs an error. GUI thread only.
class NodeSetupRegistry {
public:
    using Setup = std::function<void(NodeBase*)>;

    // The process-wide registry that start-up fills.
    static NodeSetupRegistry& Default();

    void setSetup(const std::string& type, Setup&& setup);
    // Replaces the extra step.
    void setExtraSetup(Setup&& setup);
    // Empty when none is registered.
    Setup getSetup(const NodeDefinition* definition) const;
    Setup getExtraSetup() const;

private:
    std::unordered_map<std::string, Setup> setups_;
    Setup extraSetup_;
};
