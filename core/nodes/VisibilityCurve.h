#pragma once

#include "core/graph/AnimationCurveBase.h"

#include <list>
#include <utility>

// The curve that switches a layer on and off over time, connected into the layer's "on". Its keys come in
// pairs: an "on" key (value 1) where a visible area starts and an "off" key (value -1) where it ends. The
// curve is on where the keys up to the time sum above zero. Only the "Default" layer's keys are sampled.
class VisibilityCurve : public AnimationCurveBase {
public:
    ~VisibilityCurve() override;
    void setup() override;
    bool hasNumericKeys() const override;
    // The sampling mode and the flag make no difference.
    Var remoteCompute(double time, SamplingMode mode, bool flag) override;

    void compute(Var& out, InputManager& manager);
    // The frames of the first and the last "Default" key; left as it was with fewer than two keys.
    void computeRange(Var& out, InputManager& manager);
    bool sampleCurve(const double& time);
    // At the curve's stored "time", without pulling.
    bool sampleCurveUsingInternalTime();
    // The visible areas as (start key, end key), from the entries of "keyframes" taken two by two (none
    // for an odd count), ordered by their start frames.
    std::list<std::pair<NodeBase*, NodeBase*>> pairedKeyframes();
};
