#include "programs/cli/commands/ListCommand.h"

#include "api/Api.h"
#include "applayer/app/DesktopApp.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/graph/NodeQueries.h"
#include "core/nodes/CompNode.h"
#include "core/render/RenderPath.h"
#include "core/scene/Scene.h"
#include "programs/cli/commands/ExitCodes.h"
#include "programs/cli/commands/List.h"

#include <spdlog/spdlog.h>

#include <vector>

namespace commands {

namespace {

void listCompositions(Api* api) {
    spdlog::info("{:<30}{:<30}", "Composition ID", "Composition Name");
    const auto ids = api->scene()->compKeys();
    for (const std::string& id : ids)
        spdlog::info("{:<30}{:<30}", id, orrery::getNiceName(api->getNode(id)));
    if (ids.empty())
        spdlog::info("None");
    spdlog::info("");
}

// In the order a render of all items takes them: the oldest, last child first.
void listRenderItems(Api* api) {
    std::vector<NodeBase*> items;
    NodeBase* queue = api->getNode(api->scene()->getRenderQueueNode());
    if (HierarchyNode* hierarchy = queue ? queue->hierarchy() : nullptr) {
        const std::vector<NodeBase*>& children = hierarchy->getChildNodes();
        items.assign(children.rbegin(), children.rend());
    }
    spdlog::info("{:<30}{:<30}{:<30}", "Render Item ID", "Render Item Name", "Composition ID");
    for (NodeBase* item : items) {
        // An item names its compositions in its targets; the first is the one it is known by.
        const std::vector<CompNode*> comps = orrery::getCompNodesFromQueueItem(item);
        spdlog::info("{:<30}{:<30}{:<30}", item->getId(), orrery::getNiceName(item),
                     comps.empty() ? std::string() : comps.front()->getId());
    }
    if (items.empty())
        spdlog::info("None");
    spdlog::info("");
}

} // namespace

int processListCommand(Api* api, const List& values) {
    auto* app = dynamic_cast<DesktopApp*>(api);
    if (!app || !app->loadScene(values.scene)) {
        spdlog::error("Could not load scene file: {}", values.scene);
        return SceneNotLoaded;
    }
    if (values.compositions)
        listCompositions(api);
    if (values.renderItems)
        listRenderItems(api);
    return Success;
}

} // namespace commands
