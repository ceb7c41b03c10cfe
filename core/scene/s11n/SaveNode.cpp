#include "core/scene/s11n/SaveNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/scene/INamedPathHelper.h"
#include "core/values/Var.h"

#include <algorithm>
#include <string>

namespace s11n {
namespace {

// A record's value shares its data with the live attribute, so a path is replaced, never written in
// place.
void encodePathValues(const ::Attribute& attribute, s11n::Attribute& record, const INamedPathHelper& helper) {
    if (attribute.getPartialId() == "filePath" && record.value.type() == typeid(std::string))
        record.value = Var(helper.encode(record.value.as<std::string>()));
    const AttributeDefinition* definition = attribute.definition();
    if (!definition)
        return;
    const std::vector<::Attribute*>& children = attribute.getChildren();
    if (definition->isList() || definition->isDynamic()) {
        const size_t count = std::min(children.size(), record.list.size());
        for (size_t i = 0; i < count; ++i)
            encodePathValues(*children[i], record.list[i], helper);
    } else if (definition->isCompound()) {
        for (const ::Attribute* child : children) {
            if (const auto found = record.compound.find(child->getPartialId());
                found != record.compound.end())
                encodePathValues(*child, found->second, helper);
        }
    }
}

bool keepsSomething(const s11n::Attribute& record) {
    return record.value.isValid() || !record.list.empty() || !record.compound.empty() || record.isAliasActive;
}

} // namespace

Node saveNode(const NodeBase* node, INamedPathHelper* helper) {
    Node record;
    record.nodeId = node->getId();
    record.nodeType = node->getType();
    if (const NodeBase* origin = node->getAliasOrigin())
        record.alias = origin->getId();
    for (int index = 0; index < node->getAttributeCount(); ++index) {
        const ::Attribute* attribute = node->getNodeAttribute(index);
        if (!attribute || attribute->isOutput())
            continue;
        s11n::Attribute saved(attribute->serialize(false));
        if (!keepsSomething(saved))
            continue;
        if (helper)
            encodePathValues(*attribute, saved, *helper);
        record.attributes.insert_or_assign(attribute->getId(), std::move(saved));
    }
    const std::set<int>& filters = node->getContextFilters();
    record.contextFilter.insert(filters.begin(), filters.end());
    record.hierarchyOffset = node->getRelativeHierarchyOffset();
    return record;
}

} // namespace s11n
