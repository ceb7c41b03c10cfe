#include "applayer/commands/cmdInsertListAttribute.h"

#include "api/Api.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributePath.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

cmdInsertListAttribute::cmdInsertListAttribute(Api* api) : ApiCommandBlock(api) {
    argTypes["attr"] = "string";
}

cmdInsertListAttribute::~cmdInsertListAttribute() = default;

std::string cmdInsertListAttribute::name() const {
    return commandName;
}

Attribute* cmdInsertListAttribute::findList() const {
    const AttributePath path(getArg("attr").as<std::string>());
    Attribute* list = api->getAttribute(path.nodeId, path.attrId);
    return list && list->definition()->isList() ? list : nullptr;
}

void cmdInsertListAttribute::execute() {
    if (!hasArg("attr"))
        return;
    Attribute* list = findList();
    if (!list)
        return;
    index = list->insertListIndex(-1);
    result = Var(index);
    succeeded = true;
}

void cmdInsertListAttribute::willUndo() {
    const AttributePath path(getArg("attr").as<std::string>());
    Attribute* element = api->getAttribute(path.nodeId, path.attrId + "." + std::to_string(index));
    if (element && element->getParent() && element->getParent()->definition()->isList())
        element->eraseFromList();
}

// Without this a redo after undo would leave the list one element short.
void cmdInsertListAttribute::willRedo() {
    if (Attribute* list = findList())
        list->insertListIndex(index);
}
