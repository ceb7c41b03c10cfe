#include "core/scene/definitions/DisplayNames.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/graph/TextRegistry.h"
#include "core/util/CamelCase.h"
#include "core/util/UnicodeHelpers.h"

namespace orrery {
namespace {

bool isList(const Attribute* attribute) {
    return attribute && attribute->definition() && attribute->definition()->isList();
}

bool isCompound(const Attribute* attribute) {
    return attribute && attribute->definition() && attribute->definition()->isCompound();
}

bool isDynamic(const Attribute* attribute) {
    return attribute && attribute->definition() && attribute->definition()->isDynamic();
}

// The suffix or prefix that tells a child from its siblings.
std::string withIndex(const Attribute* attribute, std::string name) {
    const Attribute* top = attribute->topmost();
    const Attribute* parent = attribute->getParent();
    const std::string prefix = attribute->definition() ? attribute->definition()->getPrefix() : std::string();
    const std::string partialId = attribute->getPartialId();
    if (isList(top) && !isCompound(parent) && !isDynamic(parent))
        return name + "." + (prefix.empty() ? std::to_string(attribute->getIndex()) : prefix);
    if (!prefix.empty())
        return name + "." + prefix;
    if (isDynamic(top) && !isDynamic(parent))
        return name + "." + toUpperUnicodeString(partialId);
    if (isList(top) && isCompound(parent))
        return std::to_string(parent->getIndex()) + "." + name;
    if (partialId.size() == 1)
        return name + "." + toUpperUnicodeString(partialId);
    return name;
}

} // namespace

std::string prettifyAttrPath(const std::string& path) {
    std::string pretty;
    size_t start = 0;
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        if (dot > start)
            pretty += camelCaseToNatural(path.substr(start, dot - start)) + ".";
        start = dot + 1;
    }
    if (start < path.size())
        pretty += camelCaseToNatural(path.substr(start));
    return pretty;
}

std::string getSanitisedAttrId(const Attribute* attribute) {
    const Attribute* top = attribute->topmost();
    if (top != attribute && isCompound(attribute->getParent()))
        return top->getId() + "." + attribute->getPartialId();
    return attribute->getId();
}

std::string getNiceNameForAttr(const Attribute* attribute, const TextRegistry* registry, bool includeIndex,
                               NodeBase* node) {
    if (!attribute)
        return std::string();
    const std::string id = getSanitisedAttrId(attribute);
    const Attribute* parent = attribute->getParent();
    std::string name = attribute->getInstanceName();
    if (name.empty() && (isDynamic(parent) || isList(parent)) && attribute->getNode())
        name = attribute->getNode()->getDynamicNameForAttribute(attribute);
    if (name.empty() && attribute->getNode())
        name = registry->attrName(attribute->getNode()->getType(), id);
    if (name.empty())
        name =
            getNiceNameForAttr(parent, registry, includeIndex && !isDynamic(attribute->topmost()), nullptr);
    if (name.empty())
        name = prettifyAttrPath(id);
    if (node)
        name = getNiceNameForNodeType(node->getType(), registry) + "." + name;
    if (includeIndex && attribute->topmost() != attribute)
        name = withIndex(attribute, std::move(name));
    return name;
}

std::string getNiceNameForNodeType(const std::string& type, const TextRegistry* registry) {
    const std::string name = registry->nodeName(type);
    return name.empty() ? camelCaseToNatural(type) : name;
}

std::string getNiceNameForAttrPath(const Attribute* attribute, const TextRegistry* registry,
                                   bool includeIndex) {
    if (!attribute)
        return std::string();
    return getNiceName(attribute->getNode()) + "." +
           getNiceNameForAttr(attribute, registry, includeIndex, nullptr);
}

} // namespace orrery
