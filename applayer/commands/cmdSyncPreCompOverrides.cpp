#include "applayer/commands/cmdSyncPreCompOverrides.h"

#include "api/Api.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/Attribute.h"
#include "core/graph/OverrideTypes.h"
#include "core/nodes/CompNode.h"
#include "core/nodes/CompositionReference.h"
#include "core/nodes/PrecompOverrides.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>
#include <typeinfo>

cmdSyncPreCompOverrides::cmdSyncPreCompOverrides(Api* api) : ApiCommandBlock(api) {
    argTypes["compId"] = "string";
}

cmdSyncPreCompOverrides::~cmdSyncPreCompOverrides() = default;

std::string cmdSyncPreCompOverrides::name() const {
    return commandName;
}

void cmdSyncPreCompOverrides::execute() {
    if (!checkRequiredArgs({"compId"}))
        return;
    const std::string compId = getArg("compId").as<std::string>();
    NodeBase* node = api->getNode(compId);
    if (!node) {
        spdlog::error("Failed to find Composition: {}", compId);
        return;
    }
    for (CompositionReference* reference : orrery::referencesInLayerOrder(node))
        synchronise(reference);
    succeeded = true;
}

void cmdSyncPreCompOverrides::synchronise(CompositionReference* reference) {
    CompNode* origin = reference->origin();
    Attribute* declared = origin ? origin->getActiveAttribute("overrides") : nullptr;
    if (!declared || !reference->getActiveAttribute("overrides"))
        return;
    const std::string referenceId = reference->getId();
    const std::vector<Attribute*> entries = declared->getChildren();
    for (Attribute* entry : entries) {
        const Attribute::AttributeSet served = entry->port().getOutputs();
        if (std::any_of(served.begin(), served.end(),
                        [&](Attribute* target) { return target->getNode() == reference; }))
            continue;
        const Var added =
            orrery::executeCommand(api, "addListAttribute", "attribute", referenceId + ".overrides");
        // Without an index there is no new entry to connect; reading one anyway would pick an existing entry.
        if (added.type() != typeid(int))
            continue;
        const std::string element = "overrides." + std::to_string(added.as<int>());
        orrery::executeCommand(api, "connect", "from", entry->getPath().toString(), "to",
                               referenceId + "." + element + ".attribute");
        Attribute* exposed = entry->inputAttr();
        const int slot = orrery::indexForOverrideType(exposed);
        Attribute* row = slot == -1 ? nullptr : api->getAttribute(referenceId, element);
        Attribute* value = row ? row->getChild(static_cast<size_t>(slot)) : nullptr;
        if (!value)
            continue;
        const Var start = exposed->getValue();
        value->setValue(start);
        startingValues.emplace_back(value->getPath(), start);
    }
}

void cmdSyncPreCompOverrides::didRedo() {
    for (const auto& [path, startingValue] : startingValues) {
        if (Attribute* value = api->getAttribute(path.nodeId, path.attrId))
            value->setValue(startingValue);
    }
}
