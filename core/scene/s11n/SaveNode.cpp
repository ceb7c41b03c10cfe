#include "core/scene/s11n/SaveNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/NodeBase.h"
#include "core/scene/INamedPathHelper.h"
#include "core/scene/s11n/PathValues.h"
#include "core/values/Var.h"

#include <string>

namespace s11n {
namespace {

bool keepsSomething(const s11n::Attribute& record) {
    return record.value.isValid() || !record.list.empty() || !record.compound.empty() || record.isAliasActive;
}

} // namespace

Node saveNode(const NodeBase* node, const INamedPathHelper* helper) {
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
            convertPathValues(*attribute, saved,
                              [helper](const std::string& path) { return helper->encode(path); });
        record.attributes.insert_or_assign(attribute->getId(), std::move(saved));
    }
    const std::set<int>& filters = node->getContextFilters();
    record.contextFilter.insert(filters.begin(), filters.end());
    record.hierarchyOffset = node->getRelativeHierarchyOffset();
    return record;
}

} // namespace s11n
