#pragma once

#include "core/graph/NodeBase.h"
#include "core/values/EasingMode.h"
#include "core/values/KeyInterpolationType.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The base of every keyframed curve node. Keyframes and keyframe layers are nodes of their own,
// connected into the list attributes "keyframes" and "animationLayers"; the layer id "Default" names the
// keyframes whose "layer" is unconnected. The base keeps the keyframes ordered by frame (an output, so
// the sort runs only when a keyframe changes), an index of each layer's keyframes, the infinity and
// control settings, keyframe lookups and easing. How a value is sampled belongs to each derived curve.
// Used on the GUI thread only; the index is changed by queries that look read-only.
class AnimationCurveBase : public NodeBase {
public:
    // Stored in "preInfinity" and "postInfinity"; 3 and 5 also occur and mean what each curve type
    // gives them.
    enum CurveInfinityMethod : std::int16_t {
        Constant = 0,
        Cycle = 1,
        CycleWithOffset = 2,
        Oscillate = 4,
    };
    // Stored in "controlType": what drives the sampling time.
    enum ControlType : std::int32_t {
        Time = 0,
        Percent = 1,
        RigControl = 2,
    };
    // Values 0 to 4, passed through to a numeric curve's choice of layers.
    enum SamplingMode : std::int32_t {};

    using KeyframeList = std::vector<NodeBase*>;

    ~AnimationCurveBase() override;
    void setup() override;
    void reconfigure() override;
    void onIncomingConnection(Attribute* attribute) override;

    // Whether the keyframe records hold numbers (or editable paths); new records take it as isNumeric.
    virtual bool hasNumericKeys() const = 0;
    // The curve's value at a time, computed outside a pull.
    virtual Var remoteCompute(double time, SamplingMode mode, bool flag) = 0;

    // Output function of "keyframesOrderCache": the element indices of "keyframes" by frame,
    // unconnected elements first.
    void calcKeyframeOrder(Var& out, InputManager& manager);

    // The layer's keyframe nodes in frame order. The reference is invalidated by the next rebuild of
    // the index, which any later call of this or of reconfigure may cause: copy before calling again.
    const KeyframeList& layerKeyframes(const std::string& layerId);
    // "Default", then the id of the node on each connected element of "animationLayers".
    std::vector<std::string> allLayerIds() const;
    // Both append an element to an empty "animationLayers" first.
    NodeBase* defaultLayer();
    NodeBase* currentLayer();
    bool hasControlLayer() const;
    // The node feeding "rigControlValues", else the one feeding "percent".
    NodeBase* getControlNode() const;

    CurveInfinityMethod getPreInfinity() const;
    CurveInfinityMethod getPostInfinity() const;
    ControlType controlType() const;

    // Lookups in the current layer's keyframes.
    orrery::KeyInterpolationType getInterpolationType(int frame);
    NodeBase* getKeyframeOnFrame(int frame);
    NodeBase* getNextKeyframeFromFrame(int frame);
    NodeBase* getPreviousKeyframeFromFrame(int frame);
    NodeBase* getKeyframeWithUID(unsigned long uid);

    // The blend weight at the normalised time t between two keyframes; an unknown mode gives t.
    static double applyEasing(double t, orrery::EasingMode mode, const std::string& expression);

protected:
    void buildLayerIndex(const std::string& extraLayerId);
    NodeBase* getActiveLayerNode() const;
    // A copy of the current layer's keyframes ("Default" when there is no current layer node).
    KeyframeList currentLayerKeyframes();

private:
    std::unordered_map<std::string, KeyframeList> layerIndex_;
    std::vector<int> layerIndexOrder_;
};
