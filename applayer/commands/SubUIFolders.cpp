#include "applayer/commands/SubUIFolders.h"

#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeDefinition.h"
#include "core/values/VarString.h"

namespace orrery {

std::vector<NodeBase*> getHiddenFolders(NodeBase* node) {
    std::vector<NodeBase*> folders;
    if (!node || !node->hierarchy())
        return folders;
    for (NodeBase* child : node->hierarchy()->getChildNodes()) {
        if (child->definition() && child->definition()->isOfType("hiddenFolder"))
            folders.push_back(child);
    }
    return folders;
}

std::string createSubUIFolder(Api* api, NodeBase* owner) {
    const std::string folder = executeCommand(api, "create", "type", "hiddenFolder").as<std::string>();
    executeCommand(api, "parent", "node", folder, "parent", owner->getId());
    executeCommand(api, "rename", "this", folder, "to", "subUINodes");
    return folder;
}

} // namespace orrery
