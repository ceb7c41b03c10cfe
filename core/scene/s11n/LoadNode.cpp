#include "core/scene/s11n/LoadNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/NodeBase.h"
#include "core/scene/INamedPathHelper.h"
#include "core/scene/s11n/Node.h"
#include "core/scene/s11n/PathValues.h"

#include <set>

namespace s11n {

void loadNode(const Node& record, NodeBase* node, const INamedPathHelper* helper) {
    for (const auto& [attrId, stored] : record.attributes) {
        ::Attribute* attribute = node->getNodeAttribute(attrId);
        if (!attribute)
            continue;
        attribute->deserialize(stored.toData());
        // The stored paths are found on the attribute as the record rebuilt it, list children included.
        if (helper && hasPathValues(*attribute, stored)) {
            s11n::Attribute decoded = stored;
            convertPathValues(*attribute, decoded, [helper](const std::string& text) {
                return helper->decode(text).value_or(text);
            });
            attribute->deserialize(decoded.toData());
        }
    }
    if (!record.contextFilter.empty())
        node->setContextFilters(std::set<int>(record.contextFilter.begin(), record.contextFilter.end()));
    node->setHierarchyOffset(record.hierarchyOffset);
    node->editAll();
}

} // namespace s11n
