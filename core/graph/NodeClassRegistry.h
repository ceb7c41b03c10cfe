#pragma once

#include "core/graph/NodeDefinition.h"

#include <map>
#include <memory>
#include <string>

// The node type names bound to the functions that create their node objects, filled at start-up before
// the node definitions are loaded. Entries are only added: the first one of a name stays.
class NodeClassRegistry {
public:
    using Creator = NodeDefinition::Creator;

    // The process-wide registry, created on first use.
    static NodeClassRegistry* Default();

    void setCreator(const std::string& type, Creator&& creator);
    // Binds the type to a factory that default-constructs a T.
    template <typename T> void bindClass(const std::string& type) {
        setCreator(type, [] { return std::unique_ptr<NodeBase>(std::make_unique<T>()); });
    }
    // Valid while the registry lives; null when the name has no entry.
    const Creator* getCreator(const std::string& type) const;

private:
    std::map<std::string, Creator> creators_;
};

// The current node registry's definition of the type; null with a debug line when there is none.
const NodeDefinition* requireDefinition_(const std::string& type);
// The integer id of a top-level attribute; -1 for a null definition.
int getAttrId(const NodeDefinition* definition, const std::string& id);
