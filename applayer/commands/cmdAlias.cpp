#include "applayer/commands/cmdAlias.h"

#include "api/Api.h"
#include "applayer/commands/SubUIFolders.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/values/VarString.h"

#include <vector>

namespace {

std::string subUIFolderOf(NodeBase* node) {
    if (node->hierarchy()) {
        for (NodeBase* child : node->hierarchy()->getChildNodes()) {
            if (orrery::getNiceName(child) == "subUINodes")
                return child->getId();
        }
    }
    return {};
}

} // namespace

cmdAlias::cmdAlias(Api* api) : ApiCommandBlock(api) {
    argTypes["nodeId"] = "string";
}

cmdAlias::~cmdAlias() = default;

std::string cmdAlias::name() const {
    return commandName;
}

void cmdAlias::execute() {
    const std::string originId = args["nodeId"].as<std::string>();
    result = orrery::executeCommand(api, "aliasOnly", "nodeId", originId);
    if (!result.isValid())
        return;
    succeeded = true;
    const std::string aliasId = result.as<std::string>();
    orrery::executeCommand(api, "fixOnAttribute", "nodeId", aliasId);
    NodeBase* alias = api->getNode(aliasId);
    NodeBase* origin = api->getNode(originId);
    if (!alias || !origin)
        return;
    const std::vector<Attribute*> inputs(origin->getInConnectedAttributes().begin(),
                                         origin->getInConnectedAttributes().end());
    for (Attribute* attribute : inputs) {
        if (!attribute->definition() || !attribute->definition()->isNodeId() || !attribute->inputAttr())
            continue;
        const std::string subUIId = attribute->inputAttr()->getNodeId();
        if (Attribute* own = alias->getNodeAttribute(attribute->topmost()->getId()))
            own->setAliasActive(true);
        const Var copied = orrery::executeCommand(api, "aliasOnly", "nodeId", subUIId);
        if (!copied.isValid())
            continue;
        const std::string copyId = copied.as<std::string>();
        orrery::executeCommand(api, "fixOnAttribute", "nodeId", copyId);
        orrery::executeCommand(api, "connect", "from", copyId + ".id", "to",
                               aliasId + "." + attribute->getId());
        NodeBase* copy = api->getNode(copyId);
        NodeBase* copyParent = copy ? getNodeParent(copy) : nullptr;
        if (copyParent && orrery::getNiceName(copyParent) == "subUINodes") {
            std::string folder = subUIFolderOf(alias);
            if (folder.empty())
                folder = orrery::createSubUIFolder(api, alias);
            orrery::executeCommand(api, "parent", "node", copyId, "parent", folder);
        }
    }
}
