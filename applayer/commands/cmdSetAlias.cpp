#include "applayer/commands/cmdSetAlias.h"

#include "api/Api.h"
#include "core/graph/NodeBase.h"
#include "core/values/VarString.h"

cmdSetAlias::cmdSetAlias(Api* api) : ApiCommand(api) {
    argTypes["from"] = "string";
    argTypes["to"] = "string";
}

cmdSetAlias::~cmdSetAlias() = default;

std::string cmdSetAlias::name() const {
    return commandName;
}

void cmdSetAlias::execute() {
    NodeBase* origin = api->getNode(args["from"].as<std::string>());
    NodeBase* alias = api->getNode(args["to"].as<std::string>());
    if (!origin || !alias)
        return;
    alias->setAliasOrigin(origin);
    succeeded = true;
}

void cmdSetAlias::onUndo() {
    if (NodeBase* alias = api->getNode(args["to"].as<std::string>()))
        alias->clearAlias();
}
