#include "core/scene/definitions/NodeTypeQueries.h"

#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeDefinition.h"
#include "core/graph/NodeRegistry.h"
#include "core/scene/definitions/DisplayNames.h"

#include <algorithm>
#include <numeric>

namespace orrery {
namespace {

bool isBeta(const NodeDefinition* definition) {
    const std::vector<std::string>& tags = definition->systemTags();
    return std::find(tags.begin(), tags.end(), "beta") != tags.end();
}

// The category of a creatable definition; -1 for none of the four.
int32_t categoryOf(const NodeDefinition* definition) {
    if (definition->isOfType("behaviour") || definition->isOfType("behaviourBase"))
        return 1;
    if (definition->isOfType("shader") || definition->isOfType("filter"))
        return 2;
    if (definition->isOfType("shape"))
        return 0;
    if (definition->isOfType("element"))
        return 3;
    return -1;
}

} // namespace

std::vector<const NodeDefinition*> getUserFacingNodeDefinitions(bool includeBeta, bool includeSubnodes) {
    const NodeRegistry* registry = NodeRegistry::instance();
    std::vector<const NodeDefinition*> definitions =
        registry ? registry->getDefinitions() : std::vector<const NodeDefinition*>();
    std::erase_if(definitions, [&](const NodeDefinition* definition) {
        return definition->isAbstract() || definition->getHidden() ||
               (!includeSubnodes && definition->isSubnode()) || (!includeBeta && isBeta(definition));
    });
    return definitions;
}

std::vector<NodeTypeNameCategory> getUserFacingNodesAndCategories(bool includeBeta,
                                                                  const TextRegistry* registry) {
    std::vector<NodeTypeNameCategory> entries;
    for (const NodeDefinition* definition : getUserFacingNodeDefinitions(includeBeta, false)) {
        const int32_t category = categoryOf(definition);
        if (category >= 0)
            entries.push_back({definition->getNodeType(),
                               getNiceNameForNodeType(definition->getNodeType(), registry), category});
    }
    std::sort(
        entries.begin(), entries.end(),
        [](const NodeTypeNameCategory& a, const NodeTypeNameCategory& b) { return a.niceName < b.niceName; });
    return entries;
}

bool matchesInputConstraint(const AttributeDefinition* attribute, const NodeDefinition* node) {
    const AttributeDefinition* id = node->getAttribute(size_t(0));
    return id && id->connectableTo(attribute->firstChildWithValue());
}

std::vector<const NodeDefinition*> getInputConstraintCandidates(const AttributeDefinition* attribute,
                                                                bool includeBeta, bool includeSubnodes) {
    if (!attribute || attribute->firstChildWithValue()->supportedInputNodeTypes.empty())
        return {};
    std::vector<const NodeDefinition*> candidates =
        getUserFacingNodeDefinitions(includeBeta, includeSubnodes);
    std::erase_if(candidates, [attribute](const NodeDefinition* definition) {
        return !matchesInputConstraint(attribute, definition);
    });
    return candidates;
}

std::vector<const NodeDefinition*> getConnectableNodeDefinitions(const AttributeDefinition* attribute,
                                                                 const std::string& type, bool includeBeta,
                                                                 bool includeSubnodes) {
    std::vector<const NodeDefinition*> candidates =
        getUserFacingNodeDefinitions(includeBeta, includeSubnodes);
    std::erase_if(candidates, [&](const NodeDefinition* definition) {
        return !definition->isOfType(type) || !matchesInputConstraint(attribute, definition);
    });
    return candidates;
}

std::vector<std::string> getNiceNames(const std::vector<const NodeDefinition*>& definitions,
                                      const TextRegistry* registry) {
    std::vector<std::string> names;
    names.reserve(definitions.size());
    for (const NodeDefinition* definition : definitions)
        names.push_back(getNiceNameForNodeType(definition->getNodeType(), registry));
    return names;
}

std::vector<uint64_t> getSortedIndices(const std::vector<std::string>& names) {
    std::vector<uint64_t> indices(names.size());
    std::iota(indices.begin(), indices.end(), uint64_t(0));
    std::sort(indices.begin(), indices.end(),
              [&names](uint64_t a, uint64_t b) { return names[a] < names[b]; });
    return indices;
}

} // namespace orrery
