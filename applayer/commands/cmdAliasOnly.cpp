#include "applayer/commands/cmdAliasOnly.h"

#include "api/Api.h"
#include "api/BulkOperations.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/scene/Scene.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

cmdAliasOnly::cmdAliasOnly(Api* api) : ApiCommand(api) {
    argTypes["nodeId"] = "string";
}

cmdAliasOnly::~cmdAliasOnly() = default;

std::string cmdAliasOnly::name() const {
    return commandName;
}

void cmdAliasOnly::execute() {
    startBulkOperation(api);
    const std::string originId = args["nodeId"].as<std::string>();
    NodeBase* origin = api->getNode(originId);
    if (origin) {
        aliasId = api->scene()->duplicateNode(originId);
        if (NodeBase* alias = api->getNode(aliasId)) {
            alias->setAliasOrigin(origin);
            result = Var(aliasId);
            succeeded = true;
        }
    }
    endBulkOperation(api);
}

void cmdAliasOnly::onUndo() {
    std::unique_ptr<NodeBase> alias = api->scene()->takeNode(aliasId);
    if (!alias) {
        spdlog::debug("aliasOnly: the alias {} is no longer in the scene", aliasId);
        return;
    }
    alias->clearAlias();
    heldNode = std::move(alias);
}

void cmdAliasOnly::onRedo() {
    NodeBase* origin = api->getNode(args["nodeId"].as<std::string>());
    if (!origin || !heldNode) {
        spdlog::debug("aliasOnly: the alias {} cannot be restored", aliasId);
        return;
    }
    startBulkOperation(api);
    heldNode->setAliasOrigin(origin);
    aliasId = api->scene()->addNode(std::move(heldNode));
    if (NodeBase* parent = getNodeParent(origin))
        api->scene()->parentNode(aliasId, parent->getId(), true, true);
    endBulkOperation(api);
}
