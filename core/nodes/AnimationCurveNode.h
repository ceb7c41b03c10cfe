#pragma once

#include "core/graph/AnimationCurveBase.h"
#include "core/values/Num.h"

#include <cstdint>
#include <string>

// The numeric keyframed curve that drives one attribute through its output "out". It samples each
// keyframe layer (key search, pre- and post-infinity, interpolation, easing, Bezier segments, rounding
// for int and bool curves), combines the layers by their weights and blend modes, and takes its time
// from "time", from a percentage across its keys or from a two-axis rig control.
class AnimationCurveNode : public AnimationCurveBase {
public:
    // Stored in "dataType".
    enum CurveType : std::int16_t {
        Int = 0,
        Double = 1,
        Bool = 2,
    };

    ~AnimationCurveNode() override;
    void setup() override;
    bool hasNumericKeys() const override;
    // From the stored values, outside any pull. An active rig control wins over every other setting and
    // gets no offset.
    Var remoteCompute(double time, SamplingMode mode, bool addOffset) override;

    void compute(Var& out, InputManager& manager);
    double sampleLayer(const double& time, const CurveInfinityMethod& postInfinity,
                       const CurveInfinityMethod& preInfinity, const CurveType& type,
                       const std::string& layerId);
    double sampleCurve(const double& time, const CurveInfinityMethod& postInfinity,
                       const CurveInfinityMethod& preInfinity, const CurveType& type, SamplingMode mode);
    // Frames 0 to 4 hold the rest pose and the extremes of negative x, positive x, positive y and
    // negative y; each value's magnitude weighs its extreme against the rest.
    double sampleForRigControl(const CurveInfinityMethod& postInfinity,
                               const CurveInfinityMethod& preInfinity, const CurveType& type,
                               const num2<double>& rigValues);
    void setCurveType(CurveType type);
    CurveType getDataType() const;
    // Adds the delta to every key's value on every layer; frames, handles and easing stay.
    void offsetKeyframeValues(double delta);

private:
    // The time at the percentage of the layer's keyed range; unchanged for the value -0.01 (not set) or
    // a layer without keys.
    double percentTime(double time, double percent, const NodeBase* layer);
};
