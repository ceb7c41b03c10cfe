#include "applayer/commands/cmdEraseListAttributeOnly.h"

#include "api/Api.h"
#include "api/CallbackManager.h"
#include "applayer/commands/ListElement.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/NodeBase.h"
#include "core/scene/Scene.h"
#include "core/values/VarBool.h"
#include "core/values/VarString.h"

cmdEraseListAttributeOnly::cmdEraseListAttributeOnly(Api* api) : ApiCommand(api) {
    argTypes["attr"] = "string";
}

cmdEraseListAttributeOnly::~cmdEraseListAttributeOnly() = default;

std::string cmdEraseListAttributeOnly::name() const {
    return commandName;
}

void cmdEraseListAttributeOnly::execute() {
    if (!checkRequiredArgs({"attr"}))
        return;
    const AttributePath path(getArg("attr").as<std::string>());
    Attribute* element = orrery::findListElement(api, path.toString());
    if (!element)
        return;
    listPath = element->getParent()->getPath();
    api->scene()->clearSelectedAttributes();
    index = element->getIndex();
    element->eraseFromList();
    api->callbackManager()->onAttributeListIndexDeleted(path.nodeId, path.attrId);
    succeeded = true;
    result = Var(true);
}

void cmdEraseListAttributeOnly::onUndo() {
    Attribute* list = api->getAttribute(listPath.nodeId, listPath.attrId);
    if (!list || !list->definition()->isList())
        return;
    index = list->getNode()->insertIndexForAttribute(listPath.attrId, index);
    api->callbackManager()->onAttributeListIndexAdded(listPath.nodeId, listPath.attrId);
}
