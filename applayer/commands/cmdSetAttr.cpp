#include "applayer/commands/cmdSetAttr.h"

#include "api/Api.h"
#include "api/BulkOperations.h"
#include "applayer/commands/CommandArguments.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributePath.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/CompNode.h"
#include "core/values/VarBool.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

#include <typeinfo>

cmdSetAttr::cmdSetAttr(Api* api) : ApiCommandBlock(api) {
    argTypes["name"] = "string";
    argTypes["value"] = "any";
    argTypes["frame"] = "int";
    mergeable = true;
}

cmdSetAttr::~cmdSetAttr() = default;

std::string cmdSetAttr::name() const {
    return commandName;
}

void cmdSetAttr::execute() {
    const auto attributeName = orrery::getOptionalArg<std::string>(args, "name");
    if (!attributeName || !hasArg("value")) {
        spdlog::debug("Missing arguments for command setAttr");
        return;
    }
    setDescription("Set Attribute (3)");
    const AttributePath path(*attributeName);
    Attribute* attribute = api->getAttribute(path.nodeId, path.attrId);
    if (!attribute) {
        spdlog::debug("Error: setAttr - Attribute doesn't exist {}", path.toString());
        return;
    }
    const Var oldValue = attribute->getValue();
    const Var newValue = getArg("value");

    startBulkOperation(api);
    if (applyTimeMarkerRule(attribute, oldValue, newValue))
        orrery::executeCommand(api, "setAttrOnly", "name", args["name"], "value", args["value"]);

    CompNode* comp = api->getComp();
    const int frame = orrery::getOptionalArg<int>(args, "frame").value_or(comp ? comp->getTime() : 0);
    // The step above may have rebuilt the attribute tree; key what the path names now.
    if (Attribute* current = api->getAttribute(path.nodeId, path.attrId)) {
        keyAnimated(current, frame);
        for (Attribute* sibling : inputSiblings(current))
            keyAnimated(sibling, frame);
    }
    succeeded = true;
    endBulkOperation(api);
}

bool cmdSetAttr::applyTimeMarkerRule(Attribute* attribute, const Var& oldValue, const Var& newValue) {
    if (attribute->getNode()->getType() != "timeMarker" || attribute->getId() != "useRelPlacement" ||
        oldValue.type() != typeid(bool) || newValue.type() != typeid(bool))
        return true;
    const bool wasRelative = oldValue.as<bool>();
    const bool relative = newValue.as<bool>();
    if (wasRelative == relative)
        return true;
    CompNode* comp = api->getComp();
    const std::string from = (comp ? comp->getId() : std::string()) + ".frameRange";
    const std::string to = attribute->getNodeId() + ".frameRange";
    const Var done = orrery::executeCommand(api, relative ? "connect" : "disconnect", "from", from, "to", to);
    return done.isValid() && done.as<bool>();
}

void cmdSetAttr::keyAnimated(Attribute* attribute, int frame) {
    if (!dynamic_cast<AnimationCurveNode*>(attribute->inputNode()))
        return;
    orrery::executeCommand(api, "keyframe", "attribute", attribute->getPath().toString(), "frame", frame,
                           "value", attribute->internalValue());
}
