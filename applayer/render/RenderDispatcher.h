#pragma once

#include <deque>
#include <functional>
#include <string>

class Api;
class NodeBase;

namespace orrery {

struct RenderSettings;

// Renders render-queue items one after the other, each to every enabled composition target through
// orrery::render. Items are held by id, so one removed before its turn, or by its own set-up script, is
// skipped. An item's set-up script ("renderSetupExpression") runs first, with render.renderQueueItem its
// id; an item whose script fails, or is refused a call, is not rendered and counts as failed. A render
// started by a set-up script is refused. Nothing is uploaded here: uploads after a render belong to the
// user interface's upload manager.
class RenderDispatcher {
public:
    // Every "selected" render-queue item of the scene's render queue, oldest first.
    explicit RenderDispatcher(Api* api);
    // That one item when it is a render-queue item; the item must not be null.
    RenderDispatcher(Api* api, NodeBase* item);

    void setFrameCompletedCallback(std::function<void()> callback);
    // Renders the first queued item and takes it off the queue; before and after (when set) hear it.
    void renderNext(const std::function<void(NodeBase*)>& before,
                    const std::function<void(NodeBase*)>& after);

    size_t queuedItems() const { return queue_.size(); }
    // The frames the queued items render.
    int getNumberOfFramesToRender() const;
    // Items that wrote nothing or not every frame, or whose scripts failed.
    int failedItems() const { return failed_; }

private:
    // False when a target of the item failed to render.
    bool renderItem(NodeBase* item);

    Api* api_;
    std::deque<std::string> queue_;
    std::function<void()> frameCompleted_;
    int failed_ = 0;
};

// The settings of the item's render of one composition target.
RenderSettings renderSettingsForItem(Api* api, NodeBase* item, NodeBase* composition);

} // namespace orrery
