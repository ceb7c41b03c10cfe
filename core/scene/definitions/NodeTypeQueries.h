#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AttributeDefinition;
class NodeDefinition;
class TextRegistry;

namespace orrery {

// One creatable node type with its display name and coarse category: 0 shapes, 1 behaviours, 2 shaders
// and filters, 3 other elements.
struct NodeTypeNameCategory {
    std::string nodeType;
    std::string niceName;
    int32_t category = 0;
};

// The editors' questions about node types, answered from the current node registry.

// The definitions a user may create: not abstract, not hidden, not subnodes (unless asked for) and not
// tagged "beta" (unless asked for); in the registry's order.
std::vector<const NodeDefinition*> getUserFacingNodeDefinitions(bool includeBeta, bool includeSubnodes);
// The creatable types of the four categories with their display names, sorted by display name.
std::vector<NodeTypeNameCategory> getUserFacingNodesAndCategories(bool includeBeta,
                                                                  const TextRegistry* registry);
// Whether a node of the definition may feed the attribute through its "id".
bool matchesInputConstraint(const AttributeDefinition* attribute, const NodeDefinition* node);
// The creatable definitions that may feed an attribute restricted to some node types; empty for an
// unrestricted or missing attribute.
std::vector<const NodeDefinition*> getInputConstraintCandidates(const AttributeDefinition* attribute,
                                                                bool includeBeta, bool includeSubnodes);
// The creatable definitions of the type that may feed the attribute (not null).
std::vector<const NodeDefinition*> getConnectableNodeDefinitions(const AttributeDefinition* attribute,
                                                                 const std::string& type, bool includeBeta,
                                                                 bool includeSubnodes);
std::vector<std::string> getNiceNames(const std::vector<const NodeDefinition*>& definitions,
                                      const TextRegistry* registry);
// The indices of the names in ascending byte order of the names.
std::vector<uint64_t> getSortedIndices(const std::vector<std::string>& names);

} // namespace orrery
