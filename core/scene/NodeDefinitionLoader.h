#pragma once

#include <nlohmann/json_fwd.hpp>

class AttributeDefinition;
class NodeDefinition;
class NodeRegistry;

// Reads the node definitions file (a JSON array of node-type objects) into definitions and registers
// them, in array order: a type derives from its "superType" only when that type was registered before
// it. Derived readers take the interface keys of the same objects through the hooks.
class NodeDefinitionLoader {
public:
    virtual ~NodeDefinitionLoader() = default;

    void loadDefinitions(NodeRegistry* registry, const nlohmann::json& definitions);

protected:
    virtual void startNode(const nlohmann::json& node, NodeDefinition* definition);
    virtual void endNode(const nlohmann::json& node, NodeDefinition* definition);
    virtual void startAttr(const nlohmann::json& attribute, AttributeDefinition* definition);
    virtual void endAttr(const nlohmann::json& attribute, AttributeDefinition* definition);

private:
    NodeDefinition* readNodeDefinition(NodeRegistry* registry, const nlohmann::json& node);
    void readAttributeDefinition(const nlohmann::json& attribute, AttributeDefinition* definition);
};
