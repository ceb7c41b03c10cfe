#include "applayer/commands/cmdSetAttrActive.h"

#include "api/Api.h"
#include "core/graph/Attribute.h"
#include "core/graph/NodeBase.h"
#include "core/values/VarBool.h"
#include "core/values/VarString.h"

cmdSetAttrActive::cmdSetAttrActive(Api* api) : ApiCommand(api) {
    argTypes["nodeId"] = "string";
    argTypes["attrId"] = "string";
    argTypes["active"] = "bool";
}

cmdSetAttrActive::~cmdSetAttrActive() = default;

std::string cmdSetAttrActive::name() const {
    return commandName;
}

Attribute* cmdSetAttrActive::findAttribute() {
    NodeBase* node = api->getNode(args["nodeId"].as<std::string>());
    return node ? node->getNodeAttribute(args["attrId"].as<std::string>()) : nullptr;
}

void cmdSetAttrActive::execute() {
    const bool active = args["active"].as<bool>();
    Attribute* attribute = findAttribute();
    if (!attribute || attribute->getAliasState() == AttributeAliasState::AlwaysActive)
        return;
    wasActive = attribute->isAliasActive();
    attribute->setAliasActive(active);
    attribute->resetValue(false);
    succeeded = true;
}

void cmdSetAttrActive::onUndo() {
    if (Attribute* attribute = findAttribute()) {
        attribute->setAliasActive(wasActive);
        attribute->resetValue(false);
    }
}
