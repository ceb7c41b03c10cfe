#include "applayer/commands/cmdEraseListAttribute.h"

#include "api/Api.h"
#include "applayer/commands/ListElement.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributePath.h"
#include "core/graph/ControlCenter.h"
#include "core/nodes/CompNode.h"
#include "core/values/VarBool.h"
#include "core/values/VarString.h"

#include <vector>

namespace {

// The attribute and every attribute below it, each before its children.
void collectDepthFirst(Attribute* attribute, std::vector<Attribute*>& into) {
    into.push_back(attribute);
    for (Attribute* child : attribute->getChildren())
        collectDepthFirst(child, into);
}

} // namespace

cmdEraseListAttribute::cmdEraseListAttribute(Api* api) : ApiCommandBlock(api) {
    argTypes["attr"] = "string";
}

cmdEraseListAttribute::~cmdEraseListAttribute() = default;

std::string cmdEraseListAttribute::name() const {
    return commandName;
}

void cmdEraseListAttribute::execute() {
    result = Var(false);
    if (!checkRequiredArgs({"attr"}))
        return;
    const AttributePath path(getArg("attr").as<std::string>());
    Attribute* element = orrery::findListElement(api, path.toString());
    if (!element)
        return;
    std::vector<Attribute*> attributes;
    collectDepthFirst(element, attributes);
    // Paths first: each step may rebuild what the pointers point at.
    std::vector<std::pair<std::string, std::string>> connections;
    for (Attribute* attribute : attributes) {
        for (Attribute* target : attribute->port().getOutputs())
            connections.emplace_back(attribute->getPath().toString(), target->getPath().toString());
    }
    for (Attribute* attribute : attributes) {
        if (Attribute* input = attribute->inputAttr())
            connections.emplace_back(input->getPath().toString(), attribute->getPath().toString());
    }
    for (const auto& [from, to] : connections)
        orrery::executeCommand(api, "disconnect", "from", from, "to", to, "eraseIndex", false);
    // Without an active composition there is no control centre to leave.
    CompNode* comp = api->getComp();
    if (comp && comp->getControlCenter() && comp->getControlCenter()->hasAttribute(path))
        orrery::executeCommand(api, "removeControlCenter", "node", path.nodeId, "attr", path.attrId);
    orrery::executeCommand(api, "resetAttribute", "node", path.nodeId, "attr", path.attrId);
    orrery::executeCommand(api, "eraseListAttributeOnly", "attr", path.nodeId + "." + path.attrId);
    succeeded = true;
    result = Var(true);
}
