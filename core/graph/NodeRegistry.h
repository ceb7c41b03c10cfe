#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class NodeDefinition;

// The node definitions of the run by type name, reached through one current instance.
class NodeRegistry {
public:
    explicit NodeRegistry(bool makeCurrent = true);
    ~NodeRegistry();
    NodeRegistry(const NodeRegistry&) = delete;
    NodeRegistry& operator=(const NodeRegistry&) = delete;

    // The current registry; null with a debug line when there is none.
    static NodeRegistry* instance();
    static void setInstance(NodeRegistry* registry);

    // Takes ownership; an empty or already registered type name is refused (and the definition deleted).
    void registerDefinitions(NodeDefinition* definition);
    const NodeDefinition* definition(const std::string& type) const;
    // Frees the definition: only while nothing refers to it.
    void deregisterDefinition(const std::string& type);
    std::vector<const NodeDefinition*> getDefinitions() const;

private:
    std::map<std::string, std::unique_ptr<NodeDefinition>> definitions_;
};
