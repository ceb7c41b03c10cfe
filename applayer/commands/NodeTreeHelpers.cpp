#include "applayer/commands/NodeTreeHelpers.h"

#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool hasListedAncestor(NodeBase* node, const std::unordered_set<NodeBase*>& listed) {
    for (NodeBase* ancestor = getNodeParent(node); ancestor; ancestor = getNodeParent(ancestor)) {
        if (ancestor->getType() == "compNode")
            return false;
        if (listed.count(ancestor))
            return true;
    }
    return false;
}

} // namespace

void removeNestedNodes(std::vector<NodeBase*>& nodes) {
    const std::unordered_set<NodeBase*> listed(nodes.begin(), nodes.end());
    std::erase_if(nodes, [&](NodeBase* node) { return hasListedAncestor(node, listed); });
}

void removeEmptyIds(std::vector<std::string>& ids) {
    std::erase_if(ids, [](const std::string& id) { return id.empty(); });
}

void collectDescendantNiceNames(NodeBase* node, std::vector<std::string>& names) {
    if (!node || !node->hierarchy())
        return;
    for (NodeBase* child : node->hierarchy()->getChildNodes()) {
        names.push_back(orrery::getNiceName(child));
        collectDescendantNiceNames(child, names);
    }
}
