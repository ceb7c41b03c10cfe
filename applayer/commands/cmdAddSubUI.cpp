#include "applayer/commands/cmdAddSubUI.h"

#include "api/Api.h"
#include "api/AttributeAccess.h"
#include "api/BulkOperations.h"
#include "applayer/commands/CommandArguments.h"
#include "applayer/commands/SubUIFolders.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/AttributePath.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/values/VarBool.h"
#include "core/values/VarString.h"

#include <spdlog/spdlog.h>

cmdAddSubUI::cmdAddSubUI(Api* api) : ApiCommandBlock(api) {
    argTypes["path"] = "string";
    argTypes["type"] = "string";
    argTypes["folderOnly"] = "bool";
    argTypes["node"] = "string";
    argTypes["checkExists"] = "bool";
    argTypes["connect"] = "bool";
}

cmdAddSubUI::~cmdAddSubUI() = default;

std::string cmdAddSubUI::name() const {
    return commandName;
}

void cmdAddSubUI::execute() {
    startBulkOperation(api);
    run();
    endBulkOperation(api);
}

void cmdAddSubUI::run() {
    const auto checkExists = orrery::getOptionalArg<bool>(args, "checkExists");
    const auto connect = orrery::getOptionalArg<bool>(args, "connect");
    bool folderOnly = false;
    std::string ownerId;
    AttributePath path;
    std::string type;
    if (hasArg("folderOnly") && hasArg("node")) {
        folderOnly = getArg("folderOnly").as<bool>();
        ownerId = getArg("node").as<std::string>();
    } else if (hasArg("path") && hasArg("type")) {
        path = AttributePath(getArg("path").as<std::string>());
        type = getArg("type").as<std::string>();
        if (!api->getNode(path.nodeId)) {
            spdlog::error("createSubUI: Node not found: {}", path.nodeId);
            return;
        }
        ownerId = path.nodeId;
    } else {
        spdlog::error("createSubUI: Missing arguements.");
        return;
    }
    NodeBase* owner = api->getNode(ownerId);
    if (!owner)
        return;

    std::string folderId;
    const std::vector<NodeBase*> folders = orrery::getHiddenFolders(owner);
    if (!folders.empty()) {
        folderId = folders.front()->getId();
        for (NodeBase* nested : orrery::getHiddenFolders(folders.front())) {
            if (orrery::getNiceName(nested) == path.attrId) {
                folderId = nested->getId();
                break;
            }
        }
    } else {
        folderId = orrery::createSubUIFolder(api, owner);
    }
    if (folderOnly) {
        result = Var(folderId);
        succeeded = true;
        return;
    }

    std::string subUIId;
    NodeBase* folder = api->getNode(folderId);
    if (checkExists.value_or(false) && folder && folder->hierarchy()) {
        for (NodeBase* child : folder->hierarchy()->getChildNodes()) {
            if (child->getType() == type) {
                subUIId = child->getId();
                break;
            }
        }
    }
    if (subUIId.empty()) {
        subUIId = orrery::executeCommand(api, "createWithSetup", "type", type).as<std::string>();
        if (!subUIId.empty()) {
            orrery::setAttr(api, subUIId, "showInProjectWindow", Var(false));
            orrery::executeCommand(api, "parent", "node", subUIId, "parent", folderId);
        } else {
            spdlog::debug("Failed to create Generator/Hidden Utility: {}", type);
        }
    }
    if (connect.value_or(true) && !subUIId.empty())
        orrery::executeCommand(api, "connect", "from", subUIId + ".id", "to", path.toString(), "force", true);
    result = Var(subUIId);
    succeeded = true;
}
