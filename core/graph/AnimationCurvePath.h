#pragma once

#include "core/geometry/editable/EditablePath.h"
#include "core/graph/AnimationCurveBase.h"

#include <string>

// The curve whose keyframes hold editable paths: its output "out" blends, at the time it is given, the
// points that the two keyframe paths around that time have in common, matched by contour and point
// ids. It can also be driven by a percentage of the keyed range or by a five-pose rig control.
class AnimationCurvePath : public AnimationCurveBase {
public:
    ~AnimationCurvePath() override;
    void setup() override;
    bool hasNumericKeys() const override;
    // The path at the time over all layers; mode and flag play no part.
    Var remoteCompute(double time, SamplingMode mode, bool flag) override;

    // Output function of "out".
    void compute(Var& out, InputManager& in);
    // The last layer that has keyframes gives the path; the mode plays no part.
    orrery::editable::EditablePath sampleCurve(const double& time, const CurveInfinityMethod& postInfinity,
                                               const CurveInfinityMethod& preInfinity, SamplingMode mode);
    orrery::editable::EditablePath sampleLayer(const double& time, const CurveInfinityMethod& postInfinity,
                                               const CurveInfinityMethod& preInfinity,
                                               const std::string& layerId);
    // Gives every keyframe path the contour and point ids of the earliest (or latest) keyframe's path,
    // so that the keyframes blend point by point, and marks "out" out of date.
    void resyncUIDs(bool fromFirst);
};

// The order of keyframe nodes by their stored frame, strict: keys on one frame are equivalent.
bool keyframeFrameLess(const NodeBase* first, const NodeBase* second);
