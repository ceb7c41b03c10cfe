#pragma once

#include "core/graph/BezierKeyframeFitting.h"
#include "core/values/Num.h"
#include "core/values/Var.h"

#include <optional>
#include <utility>
#include <vector>

class Attribute;
class CompNode;
class NodeBase;

// Baking turns computed animation into plain keyframes: an attribute driven by a connection is sampled
// over the composition's frame range and fitted with Bezier and linear keys, eased segments of a
// numeric curve are replaced by such keys, and the graph editor gets one sample per frame. Each bake
// runs on the calling thread and leaves the composition's time as it found it, on every return path.
namespace orrery {

// The working record of one bake.
struct BakeRange {
    // The composition's frame when the record was made.
    int currentTime = 0;
    int startFrame = 0;
    int endFrame = 0;
    // endFrame - startFrame + 1.
    int frameCount = 0;
    int samplesPerFrame = 1;
    // The largest minus the smallest sampled value.
    double valueRange = 0.0;
    // (frame, value), one per whole frame.
    std::vector<num2<double>> wholeFrameSamples;
    // (time, value), samplesPerFrame per frame and one at the end frame.
    std::vector<num2<double>> allSamples;
    bool valid = false;
};

// The composition's frame range, or none for a null composition or node, a reversed range, or (with a
// warning) a range of 5000 frames or more.
std::optional<BakeRange> makeBakeRange(CompNode* comp, NodeBase* node);

// About a thousand samples per bake: 1000 / frameCount rounded, at most 20, and 1 from 1000 frames on.
int bakeStepsPerFrame(int frameCount);

// Breaks chosen by Douglas-Peucker on the whole-frame samples, then fitted; a constant value (a value
// range of 0) gives no keys. Divides the sample values by the scale in place.
KeyframeMap fitBakedSamples(BakeRange& range, double tolerance, double angle,
                            std::optional<num2<double>> firstLeftHandle);

// Keys that follow an attribute driven by a connection (or by a curve whose "offset" is driven) within
// the tolerance; the angle is the colinearity threshold in degrees. Empty when nothing was baked (no
// range, a range too large, a constant value): the caller then leaves the attribute as it is.
KeyframeMap bakeAnimation(CompNode* comp, Attribute* attr, double tolerance, double angle);

// The keys of the numeric curve driving the attribute, on the composition's active layer, with every
// eased segment replaced by Bezier and linear keys. Empty when nothing was baked (fewer than two keys,
// a range too large, a segment the fit cannot simplify): the caller then keeps the curve's keys as they
// are, never replacing them with the empty result.
KeyframeMap bakeKeyframeAnimation(CompNode* comp, Attribute* attr, double tolerance, double angle);

// The attribute's value (a double, double2 or double3) at each frame of the playback range.
std::vector<std::pair<int, Var>> bakeAnimationForAnimationGraph(CompNode* comp, Attribute* attr, double,
                                                                double);

} // namespace orrery
