#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Api;
class CompNode;
class NodeBase;

namespace orrery {

// The state a render changes for its duration: the activity, the active composition and its time, the
// image quality of image-shader nodes and the callback signals. The destructor puts every one back, so
// each way out of a render restores them.
class RenderScope {
public:
    RenderScope(Api* api, CompNode* composition);
    ~RenderScope();
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;

    // True while a render runs; a render started inside one is refused.
    static bool active();

private:
    Api* api_;
    int activity_;
    CompNode* previousComp_;
    CompNode* composition_;
    int time_;
    bool signalsBlocked_;
    // Image-shader nodes whose lowered viewport quality the render cleared, with the value to put back.
    std::vector<std::pair<NodeBase*, bool>> overriddenQuality_;
};

} // namespace orrery
