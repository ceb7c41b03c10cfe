#include "applayer/commands/cmdFixOnAttribute.h"

#include "api/Api.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

cmdFixOnAttribute::cmdFixOnAttribute(Api* api) : ApiCommandBlock(api) {
    argTypes["nodeId"] = "string";
}

cmdFixOnAttribute::~cmdFixOnAttribute() = default;

std::string cmdFixOnAttribute::name() const {
    return commandName;
}

void cmdFixOnAttribute::execute() {
    const std::string nodeId = args["nodeId"].as<std::string>();
    NodeBase* node = api->getNode(nodeId);
    CompNode* comp = api->getComp();
    if (!node || dynamic_cast<CompNode*>(node) || !node->hasAttribute("on") || !comp)
        return;
    orrery::executeCommand(api, "addVisibilityArea", "node", nodeId, "startFrame", comp->getStartFrame(),
                           "endFrame", comp->getEndFrame() + 1);
    succeeded = true;
}
