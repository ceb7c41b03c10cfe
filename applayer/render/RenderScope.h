#pragma once

#include <string>
#include <utility>
#include <vector>

class Api;
class CompNode;

namespace orrery {

// The state a render changes for its duration: the activity, the active composition and its time, the
// image quality of image-shader nodes and the callback signals. The destructor puts every one back, so
// each way out of a render restores them. Nodes are held by id: the render's scripts may delete them.
class RenderScope {
public:
    // Sets the activity, full quality and the active composition; the pre-render script runs after this.
    RenderScope(Api* api, CompNode* composition);
    ~RenderScope();
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;

    // The composition being rendered; null once deleted.
    CompNode* composition() const;
    // Delivers pending events, then mutes the callback signals while the frames render.
    void muteSignals();
    // After the last frame: the composition's time and the signals as before, for the post-render script.
    void endFrames();

    // True while a render runs or a render-queue item's set-up script does; a render started then is
    // refused.
    static bool active();
    // While active: logs the refusal of a render, counts it against the script running now (a script
    // that starts a render inside one fails) and returns true.
    static bool refuseNested();

private:
    Api* api_;
    int activity_;
    std::string previousComp_;
    std::string composition_;
    int time_;
    bool signalsBlocked_;
    // Image-shader nodes whose lowered viewport quality the render cleared, with the value to put back.
    std::vector<std::pair<std::string, bool>> overriddenQuality_;
};

// Marks a render-queue item's set-up script as running, so that a render it starts is refused.
class RenderSetupScope {
public:
    RenderSetupScope();
    ~RenderSetupScope();
    RenderSetupScope(const RenderSetupScope&) = delete;
    RenderSetupScope& operator=(const RenderSetupScope&) = delete;
};

} // namespace orrery
