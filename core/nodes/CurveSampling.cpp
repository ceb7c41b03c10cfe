// Sampling one keyframe layer of a numeric curve: the infinity methods outside the keyed range, then the
// segment between the keys around the time.

#include "core/geometry/Bezier.h"
#include "core/graph/CurveAttributes.h"
#include "core/nodes/AnimationCurveNode.h"
#include "core/nodes/AttrIds.h"
#include "core/util/KeyData.h"
#include "core/values/NumberConversion.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace curveattr = orrery::curveattr;
using orrery::KeyInterpolationType;

namespace {

constexpr double kTolerance = std::numeric_limits<double>::epsilon();

int legacyConstrainId() {
    static const int id = orrery::attrIdOf("animationCurve", "legacyConstrain");
    return id;
}

bool nearlyEqual(double a, double b) {
    return std::abs(a - b) < kTolerance;
}

bool isAfter(double time, double frame) {
    return time - frame >= kTolerance;
}

const KeyData& keyOf(const NodeBase* keyframe) {
    static const KeyData missing(true);
    const KeyData* key = curveattr::keyDataOf(keyframe);
    return key ? *key : missing;
}

bool isZeroHandle(num2<double> handle) {
    return std::abs(handle.x) <= 0.001 && std::abs(handle.y) <= 0.001;
}

// Whole frames only: the range plays forward and backward.
double oscillated(double distance, int first, int span) {
    const double length = span;
    return orrery::truncateToInt(std::abs(std::fmod(distance + length, 2.0 * length) - length) + first);
}

double bezierValue(const KeyData& previous, int previousFrame, const KeyData& next, int nextFrame, double u,
                   bool legacy) {
    const num2<double> start{double(previousFrame), previous.numValue};
    const num2<double> end{double(nextFrame), next.numValue};
    const num2<double> out = previous.interpolation == KeyInterpolationType::Bezier
                                 ? num2<double>{start.x + previous.rightBez.x, start.y + previous.rightBez.y}
                                 : start;
    const num2<double> in = next.interpolation == KeyInterpolationType::Bezier
                                ? num2<double>{end.x + next.leftBez.x, end.y + next.leftBez.y}
                                : end;
    return Bezier::Make(start, out, in, end).legacyLToR(legacy).constrainedLToR().pointAtX(u).y;
}

// The value of the keys (in frame order, at least two) at the time. The keys are searched by halving,
// as every frame asked for is a value brought up to date.
double valueAt(const AnimationCurveBase::KeyframeList& keys, double time, AnimationCurveNode::CurveType type,
               bool legacy) {
    const auto byFrame = [](const NodeBase* key, int frame) { return curveattr::frameOf(key) < frame; };
    const auto frameBefore = [](int frame, const NodeBase* key) { return frame < curveattr::frameOf(key); };
    const int frame = orrery::truncateToInt(std::floor(time));
    if (nearlyEqual(time, frame)) {
        const auto exact = std::lower_bound(keys.begin(), keys.end(), frame, byFrame);
        if (exact != keys.end() && curveattr::frameOf(*exact) == frame)
            return keyOf(*exact).numValue;
    }
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame, frameBefore);
    if (after == keys.end())
        return keyOf(keys.back()).numValue;
    const NodeBase* nextNode = *after;
    const NodeBase* previousNode = after == keys.begin() ? nextNode : *(after - 1);
    const KeyData& previous = keyOf(previousNode);
    if (previousNode == nextNode)
        return previous.numValue;
    const KeyData& next = keyOf(nextNode);
    if (previous.numValue == next.numValue && std::abs(previous.rightBez.y) < kTolerance &&
        std::abs(next.leftBez.y) < kTolerance)
        return previous.numValue;
    if (previous.interpolation == KeyInterpolationType::Step)
        return previous.numValue;
    const int previousFrame = curveattr::frameOf(previousNode);
    const int nextFrame = curveattr::frameOf(nextNode);
    const double u = (time - previousFrame) / (nextFrame - previousFrame);
    const bool straight =
        (previous.interpolation == KeyInterpolationType::Linear || isZeroHandle(previous.rightBez)) &&
        (next.interpolation == KeyInterpolationType::Linear || isZeroHandle(next.leftBez));
    if (!straight && previous.easing == orrery::EasingMode::None)
        return bezierValue(previous, previousFrame, next, nextFrame, u, legacy);
    if (type == AnimationCurveNode::Bool)
        return previous.numValue;
    const double eased = AnimationCurveBase::applyEasing(u, previous.easing, previous.exprEasing);
    const double value = eased * next.numValue + (1.0 - eased) * previous.numValue;
    if (type == AnimationCurveNode::Double)
        return value;
    return next.numValue < previous.numValue ? std::ceil(value) : std::floor(value);
}

} // namespace

double AnimationCurveNode::sampleLayer(const double& time, const CurveInfinityMethod& postInfinity,
                                       const CurveInfinityMethod& preInfinity, const CurveType& type,
                                       const std::string& layerId) {
    // Nothing below rebuilds the layer index, so the list stays valid.
    const KeyframeList& keys = layerKeyframes(layerId);
    if (keys.empty())
        return 0.0;
    const double firstValue = keyOf(keys.front()).numValue;
    if (keys.size() == 1)
        return firstValue;
    const bool legacy = getAttr(legacyConstrainId()).as<bool>();
    const int first = curveattr::frameOf(keys.front());
    const int last = curveattr::frameOf(keys.back());
    const int span = last - first;
    const double lastValue = keyOf(keys.back()).numValue;
    const bool repeats =
        postInfinity == Cycle || postInfinity == CycleWithOffset || postInfinity == Oscillate;
    const bool repeatsBefore =
        preInfinity == Cycle || preInfinity == CycleWithOffset || preInfinity == Oscillate;
    double at = time;
    double added = 0.0;
    if (isAfter(time, last)) {
        // Keys all on one frame have no range to repeat; they hold their value like keys without
        // infinity, and so do the methods that have no key after the time to go to.
        if (postInfinity == 5)
            return 0.0;
        if ((repeats && span == 0) || !repeats)
            return lastValue;
        const double remainder = std::fmod(time - last, span);
        if (postInfinity == Cycle) {
            at = nearlyEqual(remainder, 0.0) ? first + span : first + remainder;
        } else if (postInfinity == CycleWithOffset) {
            added = (lastValue - firstValue) * (std::floor((time - last) / span) + 1.0);
            at = nearlyEqual(remainder, 0.0) ? first : first + remainder;
        } else {
            at = oscillated(time - first, first, span);
        }
    } else if (isAfter(first, time)) {
        if (preInfinity == Constant || (repeatsBefore && span == 0))
            return firstValue;
        if (preInfinity == 5)
            return 0.0;
        if (preInfinity == Cycle) {
            const double remainder = std::fmod(first - time, span);
            at = remainder == 0.0 ? first : last - remainder;
            if (isAfter(at, last) || isAfter(first, at)) {
                spdlog::error("error with pre infinity frame number: {}", at);
                at = 0.0;
            }
        } else if (preInfinity == CycleWithOffset) {
            const int repeatsBack = orrery::truncateToInt(std::ceil((first - time) / span));
            added = -(lastValue - firstValue) * repeatsBack;
            const double remainder = std::fmod(first - time, span);
            at = nearlyEqual(remainder, 0.0) ? first : first + (span - remainder);
        } else if (preInfinity == Oscillate) {
            at = oscillated(first - time, first, span);
        }
    }
    return added + valueAt(keys, at, type, legacy);
}
