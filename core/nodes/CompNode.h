#pragma once

#include "core/nodes/DrawableNode.h"
#include "core/values/Color.h"
#include "core/values/Num.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ControlCenter;
class PlanarCamera;

// A composition: the frame (pixel size, frame rate), the frame and playback ranges, the current time, the
// background, the camera through which it is viewed, its markers and the control centre of the attributes
// a user exposes for it. Its layers are its descendants in the hierarchy; its own mesh is the background
// rectangle that clips everything inside. The rest of the system reads it through these accessors.
class CompNode : public DrawableNode {
public:
    CompNode();
    ~CompNode() override;
    void setup() override;
    // A composition never moves its content.
    using TransformNode::getTransform;
    SkMatrix getTransform(InputManager& manager) override;
    // Layers outside the frame can still be picked, although the frame clips them.
    bool hitTestIgnoresClip() const override;

    ControlCenter* getControlCenter() const;
    num2<int> getResolution() const;
    Attribute* resolutionAttr() const;
    void setResolution(num2<int> resolution);
    double getFPS() const;
    void setFrameRate(double fps);
    // The id of the layer node "activeAnimationLayer" refers to, or "Default".
    std::string getActiveAnimationLayer() const;
    NodeBase* getAudioNode() const;

    // "uiTime" brought up to date, truncated toward zero.
    int getTime() const;
    // Kept inside the frame range by the "inTime" constraint.
    void setTime(int frame);
    Attribute* timeAttr() const;
    int getStartFrame() const;
    int getEndFrame() const;
    int getPlaybackStartFrame() const;
    int getPlaybackEndFrame() const;
    // Sets the frame range and the playback range, the ends in order.
    void setRange(num2<int> range);

    Color getBackground() const;
    void setBackgroundColor(const Color& color);
    void setWhiteBackground();
    bool isLinearGamma() const;
    void setLinearGamma();
    // The first visible camera, depth first in child order, that is connected into "cameraTransform",
    // with the element it is connected into; nulls when there is none.
    std::pair<Attribute*, PlanarCamera*> getFirstCamera() const;
    std::pair<Attribute*, PlanarCamera*> getFirstCamera(InputManager& manager) const;
    bool hasCamera() const;
    // The camera's view and projection, scaled to half the larger side of the frame; the identity
    // without a camera.
    SkM44 cameraMatrix(InputManager& manager) const;
    SkM44 cameraMatrix() const;
    Attribute* cameraMatrixAttr() const;

    std::vector<NodeBase*> getTimeMarkers() const;
    std::pair<NodeBase*, NodeBase*> getEndpointMarkers() const;
    std::vector<NodeBase*> getAllMarkers() const;
    bool beatMarkersEnabled() const;
    double beatMarkersBPM() const;
    double beatMarkersOffset() const;
    int beatMarkersBars() const;

    // 1.0 except while a render fits the frame range into a given number of frames.
    double timeScale = 1.0;

private:
    void calcShape(Var& out, InputManager& manager);
    void calcTime(Var& out, InputManager& manager);
    void calcUiTime(Var& out, InputManager& manager);
    void calcActiveAnimationLayer(Var& out, InputManager& manager);
    void calcFrameRange(Var& out, InputManager& manager);
    void calcCameraMatrix(Var& out, InputManager& manager);
    void installRangeConstraints();

    std::unique_ptr<ControlCenter> controlCenter_;
};

namespace orrery {

// The nearest composition among the node (with includeSelf) and its ancestors.
CompNode* findParentComp(const NodeBase* node, bool includeSelf);

} // namespace orrery

// The first node, from the node itself up through its parents, that is a composition.
CompNode* getNodeComp(NodeBase* node);
