#include "applayer/commands/cmdUnsetAlias.h"

#include "api/Api.h"
#include "core/graph/NodeBase.h"
#include "core/values/VarString.h"

cmdUnsetAlias::cmdUnsetAlias(Api* api) : ApiCommand(api) {
    argTypes["nodeId"] = "string";
}

cmdUnsetAlias::~cmdUnsetAlias() = default;

std::string cmdUnsetAlias::name() const {
    return commandName;
}

void cmdUnsetAlias::execute() {
    NodeBase* node = api->getNode(args["nodeId"].as<std::string>());
    if (!node || !node->getAliasOrigin())
        return;
    originId = node->getAliasOrigin()->getId();
    node->clearAlias();
    succeeded = true;
}

void cmdUnsetAlias::onUndo() {
    NodeBase* node = api->getNode(args["nodeId"].as<std::string>());
    NodeBase* origin = api->getNode(originId);
    if (node && origin)
        node->setAliasOrigin(origin);
}
