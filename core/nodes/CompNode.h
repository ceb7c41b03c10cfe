#pragma once

#include "core/nodes/ElementNode.h"
#include "core/values/Num.h"

#include <memory>
#include <string>

class ControlCenter;

// A composition: its current frame ("inTime"), its frame range and playback range, and the keyframe
// layer being edited. Other subsystems read time and ranges through the getters.
class CompNode : public ElementNode {
public:
    CompNode();
    ~CompNode() override;
    void setup() override;

    // "uiTime" brought up to date, truncated toward zero.
    int getTime() const;
    // Kept inside the frame range by the "inTime" constraint.
    void setTime(int frame);
    Attribute* timeAttr() const;
    int getStartFrame() const;
    int getEndFrame() const;
    int getPlaybackStartFrame() const;
    int getPlaybackEndFrame() const;
    // Width and height of the frame in pixels.
    num2<int> getResolution() const;
    double getFPS() const;
    // The id of the layer node "activeAnimationLayer" refers to, or "Default".
    std::string getActiveAnimationLayer() const;
    // The composition's own pinned attributes, created and destroyed with it.
    ControlCenter* getControlCenter() const;

    // 1.0 except while a render fits the frame range into a given number of frames.
    double timeScale = 1.0;

private:
    void calcUiTime(Var& out, InputManager& manager);
    void calcFrameRange(Var& out, InputManager& manager);
    void constrainTime(Var& value);

    std::unique_ptr<ControlCenter> controlCenter_;
};

// The first node, from the node itself up through its parents, that is a composition.
CompNode* getNodeComp(NodeBase* node);
