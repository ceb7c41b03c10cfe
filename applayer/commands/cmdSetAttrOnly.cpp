#include "applayer/commands/cmdSetAttrOnly.h"

#include "api/Api.h"
#include "applayer/commands/CommandArguments.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/values/VarHandler.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

cmdSetAttrOnly::cmdSetAttrOnly(Api* api) : ApiCommand(api) {
    argTypes["name"] = "string";
    argTypes["value"] = "any";
}

cmdSetAttrOnly::~cmdSetAttrOnly() = default;

std::string cmdSetAttrOnly::name() const {
    return commandName;
}

void cmdSetAttrOnly::execute() {
    const auto attributeName = orrery::getOptionalArg<std::string>(args, "name");
    if (!attributeName || !hasArg("value")) {
        spdlog::debug("Missing arguments for command setAttrOnly");
        return;
    }
    path = AttributePath(*attributeName);
    Attribute* attribute = api->getAttribute(path.nodeId, path.attrId);
    if (!attribute) {
        spdlog::debug("Set Attr: Attribute doesn't exist {}", path.toString());
        return;
    }
    // Computed from other attributes: a value set here would be overwritten at the next evaluation.
    if (attribute->definition() && !attribute->definition()->getTriggers().empty()) {
        spdlog::error("Attempting to set a read only attribute (this attribute is an output attribute): {}",
                      path.toString());
        return;
    }
    const Var& current = attribute->getValue();
    oldValue = current.handler() ? current.handler()->clone(current) : current;
    attribute->setValue(getArg("value"));
    succeeded = true;
}

void cmdSetAttrOnly::onUndo() {
    if (!succeeded)
        return;
    if (Attribute* attribute = api->getAttribute(path.nodeId, path.attrId))
        attribute->setValue(oldValue);
}

bool cmdSetAttrOnly::canMergeWithApiCommand(const ApiCommand* other) const {
    const bool hasName = hasArg("name");
    if (hasName != other->hasArg("name"))
        return false;
    return !hasName || getArg("name").as<std::string>() == other->getArg("name").as<std::string>();
}

bool cmdSetAttrOnly::mergeApiCommand(ApiCommand* other) {
    if (!canMergeWithApiCommand(other))
        return false;
    args["value"] = other->getArg("value");
    return true;
}
