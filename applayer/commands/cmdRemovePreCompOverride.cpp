#include "applayer/commands/cmdRemovePreCompOverride.h"

#include "api/Api.h"
#include "applayer/commands/CommandArguments.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/Attribute.h"
#include "core/graph/AttributeDefinition.h"
#include "core/graph/AttributePath.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Connection = std::pair<std::string, std::string>;

// By path, so the steps come in the same order on every run.
std::vector<Attribute*> outputsByPath(Attribute* attribute) {
    std::vector<Attribute*> outputs(attribute->port().getOutputs().begin(),
                                    attribute->port().getOutputs().end());
    std::sort(outputs.begin(), outputs.end(),
              [](Attribute* a, Attribute* b) { return a->getPath().toString() < b->getPath().toString(); });
    return outputs;
}

void addInput(Attribute* attribute, std::vector<Connection>& connections) {
    if (Attribute* input = attribute->inputAttr())
        connections.emplace_back(input->getPath().toString(), attribute->getPath().toString());
}

// Every connection into a pre-composition layer's override entry, each child's descendants before it.
void addEntryInputs(Attribute* entry, std::vector<Connection>& connections) {
    for (Attribute* child : entry->getChildren()) {
        child->visitor().visitChildren([&](Attribute* descendant) { addInput(descendant, connections); });
        addInput(child, connections);
    }
}

} // namespace

cmdRemovePreCompOverride::cmdRemovePreCompOverride(Api* api) : ApiCommandBlock(api) {
    argTypes["originAttrPath"] = "string";
}

cmdRemovePreCompOverride::~cmdRemovePreCompOverride() = default;

std::string cmdRemovePreCompOverride::name() const {
    return commandName;
}

void cmdRemovePreCompOverride::execute() {
    if (!checkRequiredArgs({"originAttrPath"}))
        return;
    const std::string text = orrery::getOptionalArg<std::string>(args, "originAttrPath").value_or("");
    const AttributePath path(text);
    Attribute* origin = api->getAttribute(path.nodeId, path.attrId);
    if (!origin) {
        spdlog::error("Failed to find Attribute: {}", text);
        return;
    }
    // Paths first: each step changes the connections the walk reads.
    std::vector<Connection> connections;
    for (Attribute* exposed : outputsByPath(origin)) {
        if (exposed->topmost()->getId() != "overrides")
            continue;
        for (Attribute* served : outputsByPath(exposed)) {
            Attribute* entry = served->getParent();
            if (entry && entry->definition()->isCompound())
                addEntryInputs(entry, connections);
            // Already gone when the entry's own inputs covered it; that step then removes nothing.
            connections.emplace_back(exposed->getPath().toString(), served->getPath().toString());
        }
        connections.emplace_back(origin->getPath().toString(), exposed->getPath().toString());
    }
    for (const auto& [from, to] : connections)
        orrery::executeCommand(api, "disconnect", "from", from, "to", to);
    succeeded = true;
}
