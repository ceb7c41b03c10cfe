#include "applayer/render/RenderDispatcher.h"

#include "api/Api.h"
#include "applayer/render/Render.h"
#include "applayer/render/RenderItemFrames.h"
#include "applayer/render/RenderScope.h"
#include "applayer/render/RenderSettings.h"
#include "applayer/render/script/RenderScript.h"
#include "core/graph/Attribute.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "core/nodes/CompNode.h"
#include "core/render/RenderPath.h"
#include "core/scene/Scene.h"
#include "core/values/NodeId.h"
#include "core/values/Var.h"

#include <spdlog/spdlog.h>

namespace orrery {

namespace {

constexpr const char* itemType = "renderQueueItem";

// The item's composition targets whose enable flag (an entry's second field) is set.
std::vector<CompNode*> enabledTargets(NodeBase* item) {
    std::vector<CompNode*> comps;
    Attribute* targets = item->getActiveAttribute("targets");
    if (!targets) {
        return comps;
    }
    for (Attribute* entry : targets->getChildren()) {
        if (entry->getChildren().empty()) {
            continue;
        }
        if (entry->getChildren().size() > 1 && !entry->getChild(size_t{1})->getValue().as<bool>()) {
            continue;
        }
        if (auto* comp = dynamic_cast<CompNode*>(entry->getChild(size_t{0})->getValue().as<NodeId>().node)) {
            comps.push_back(comp);
        }
    }
    return comps;
}

} // namespace

RenderDispatcher::RenderDispatcher(Api* api) : api_(api) {
    NodeBase* queue = api->getNode(api->scene()->getRenderQueueNode());
    HierarchyNode* hierarchy = queue ? queue->hierarchy() : nullptr;
    if (!hierarchy) {
        return;
    }
    // The newest item is the first child.
    for (NodeBase* child : hierarchy->getChildNodes()) {
        if (child->getType() == itemType && child->getAttr("selected").as<bool>()) {
            queue_.push_front(child->getId());
        }
    }
}

RenderDispatcher::RenderDispatcher(Api* api, NodeBase* item) : api_(api) {
    if (item->getType() == itemType) {
        queue_.push_back(item->getId());
    }
}

void RenderDispatcher::setFrameCompletedCallback(std::function<void()> callback) {
    frameCompleted_ = std::move(callback);
}

int RenderDispatcher::getNumberOfFramesToRender() const {
    int frames = 0;
    for (const std::string& id : queue_) {
        frames += getRenderItemFrameCount(api_->getNode(id));
    }
    return frames;
}

void RenderDispatcher::renderNext(const std::function<void(NodeBase*)>& before,
                                  const std::function<void(NodeBase*)>& after) {
    if (queue_.empty()) {
        return;
    }
    const std::string id = queue_.front();
    queue_.pop_front();
    if (RenderScope::refuseNested()) {
        ++failed_;
        return;
    }
    NodeBase* item = api_->getNode(id);
    const std::string setup = item ? item->getAttr("renderSetupExpression").as<std::string>() : "";
    if (!setup.empty()) {
        bool ran = false;
        {
            RenderSetupScope settingUp;
            ran = runRenderScript(api_, setup, id);
        }
        if (!ran) {
            // Rendering without what the script was to set up would write the wrong frames.
            spdlog::error("The render item {} was not rendered: its set-up script failed.", id);
            ++failed_;
            return;
        }
        // The script may have deleted the item.
        item = api_->getNode(id);
    }
    if (!item) {
        spdlog::warn("The render item {} no longer exists; it is skipped.", id);
        return;
    }
    if (before) {
        before(item);
    }
    if (!renderItem(item)) {
        ++failed_;
    }
    if (after) {
        after(item);
    }
}

bool RenderDispatcher::renderItem(NodeBase* item) {
    const std::vector<CompNode*> targets = enabledTargets(item);
    if (targets.empty()) {
        spdlog::error("The render item {} has no composition to render.", item->getId());
        return false;
    }
    bool allWritten = true;
    for (CompNode* comp : targets) {
        allWritten =
            !render(api_, renderSettingsForItem(api_, item, comp), frameCompleted_).empty() && allWritten;
    }
    return allWritten;
}

RenderSettings renderSettingsForItem(Api* api, NodeBase* item, NodeBase* composition) {
    RenderSettings settings;
    auto* comp = dynamic_cast<CompNode*>(composition);
    settings.composition = comp;
    const RenderPath path = parseRenderPath(api->scene(), composition, item, RenderPathMode::NoFrame);
    settings.fileName = path.fileName;
    settings.outputDirectory = path.filePath;
    Attribute* generator = item->getActiveAttribute("generator");
    settings.format = getFormatForRenderNode(generator ? generator->inputNode() : nullptr);
    const num2<int> range = getRenderItemFrameRange(item, comp);
    settings.startFrame = range.x;
    settings.endFrame = range.y;
    settings.padding = item->getAttr("padding").as<int>();
    settings.resolutionScale = item->getAttr("resolutionScale").as<double>() / 100.0;
    settings.ensureUniqueNames = item->getAttr("ensureUniqueNames").as<bool>();
    settings.dynamicRendering = item->getAttr("dynamicRender").as<bool>();
    settings.preRenderScript = item->getAttr("preRenderExpression").as<std::string>();
    settings.postRenderScript = item->getAttr("postRenderExpression").as<std::string>();
    settings.renderQueueItem = item->getId();
    return settings;
}

} // namespace orrery
