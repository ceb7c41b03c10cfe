#include "applayer/commands/NodeDuplication.h"

#include "api/Api.h"
#include "api/BulkOperations.h"
#include "applayer/menus/ExecuteCommand.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/scene/Scene.h"
#include "core/scene/s11n/File.h"
#include "core/values/VarBool.h"
#include "core/values/VarInt.h"
#include "core/values/VarString.h"

#include <nlohmann/json.hpp>

namespace orrery {

std::string duplicateNode(Api* api, NodeBase* node, bool withConnections) {
    startBulkOperation(api);
    // Names that are not UTF-8 are written with replacement characters rather than failing the copy.
    const std::string fragment =
        api->scene()
            ->serializeNodes({node}, s11n::SerializeAction::Duplicate, withConnections)
            .encode()
            .dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
    const Var copied =
        executeCommand(api, "deserialize", "data", fragment, "action",
                       static_cast<int>(s11n::SerializeAction::Duplicate), "trackNode", node->getId());
    const std::string copyId = copied.isValid() ? copied.as<std::string>() : std::string();
    NodeBase* parent = getNodeParent(node);
    if (parent && !copyId.empty()) {
        NodeBase* above = getNodeAbove(node);
        executeCommand(api, "parent", "node", copyId, "parent", parent->getId(), "keepGlobalTransform",
                       false);
        if (above)
            executeCommand(api, "reorder", "node", copyId, "under", above->getId());
    }
    endBulkOperation(api);
    return copyId;
}

} // namespace orrery
