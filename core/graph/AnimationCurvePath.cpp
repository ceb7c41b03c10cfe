#include "core/graph/AnimationCurvePath.h"

#include "core/geometry/Bezier.h"
#include "core/geometry/VectorMath.h"
#include "core/graph/CurveAttributes.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/util/KeyData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using orrery::KeyInterpolationType;
using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::Point;
namespace curveattr = orrery::curveattr;

namespace {

int pathAttrId(const NodeBase* curve, const char* name) {
    return getAttrId(curve->definition(), name);
}

int timeId(const NodeBase* curve) {
    static const int id = pathAttrId(curve, "time");
    return id;
}

int legacyConstrainId(const NodeBase* curve) {
    static const int id = pathAttrId(curve, "legacyConstrain");
    return id;
}

int celAnimationId(const NodeBase* curve) {
    static const int id = pathAttrId(curve, "celAnimation");
    return id;
}

int rigActiveId() {
    static const int id = getAttrId(requireDefinition_("rigControl"), "active");
    return id;
}

// 0 when a and b are within the double epsilon, else the sign of a - b.
int cmp(double a, double b) {
    if (std::abs(a - b) < std::numeric_limits<double>::epsilon())
        return 0;
    return a < b ? -1 : 1;
}

const KeyData& keyOf(const NodeBase* keyframe) {
    static const KeyData none(false);
    const KeyData* key = curveattr::keyDataOf(keyframe);
    return key ? *key : none;
}

bool isZero(const num2<double>& handle) {
    return handle == num2<double>{0.0, 0.0};
}

// The keyframe's path, or an empty path for a null keyframe.
EditablePath pathOf(const NodeBase* keyframe) {
    return keyframe ? keyOf(keyframe).pathValue : EditablePath();
}

// The weight of next's path at time t between the keyframes prev and next.
double blendWeight(double t, const NodeBase* prev, const NodeBase* next, bool legacy) {
    const KeyData& from = keyOf(prev);
    const KeyData& to = keyOf(next);
    const double pf = curveattr::frameOf(prev);
    const double nf = curveattr::frameOf(next);
    const double u = (t - pf) / (nf - pf);
    const bool linear = (from.interpolation == KeyInterpolationType::Linear || isZero(from.rightBez)) &&
                        (to.interpolation == KeyInterpolationType::Linear || isZero(to.leftBez));
    // The easing of a segment is always its earlier keyframe's.
    if (linear || from.easing != orrery::EasingMode::None)
        return AnimationCurveBase::applyEasing(u, from.easing, from.exprEasing);
    const num2<double> a{pf, from.numValue};
    const num2<double> d{nf, to.numValue};
    const num2<double> b =
        from.interpolation == KeyInterpolationType::Bezier ? orrery::plus(a, from.rightBez) : a;
    const num2<double> c = to.interpolation == KeyInterpolationType::Bezier ? orrery::plus(d, to.leftBez) : d;
    const double y = Bezier::Make(a, b, c, d).legacyLToR(legacy).constrainedLToR().pointAtX(u).y;
    return (y - pf) / (nf - pf);
}

num2<double> mix(const num2<double>& from, const num2<double>& to, double w) {
    return {w * to.x + (1.0 - w) * from.x, w * to.y + (1.0 - w) * from.y};
}

// next's path with the points it shares with prev's moved by the weight w towards it.
EditablePath blendPaths(const EditablePath& from, const EditablePath& to, double w) {
    if (from.size() != to.size())
        return EditablePath();
    EditablePath result = to;
    for (auto contour = from.begin(); contour != from.end(); ++contour) {
        Contour* target = result.contour(from.contourUID(contour).value_or(0));
        if (!target)
            return result;
        if (contour->size() != target->size()) {
            spdlog::debug("Path sizes don't match: {} next: {}", contour->size(), target->size());
            return EditablePath();
        }
        for (auto point = contour->begin(); point != contour->end(); ++point) {
            Point* blended = target->point(contour->pointUID(point).value_or(0));
            if (!blended)
                continue;
            blended->setPosition(mix(point->position(), blended->position(), w), false);
            blended->setInHandle(mix(point->inHandle(), blended->inHandle(), w), false);
            blended->setOutHandle(mix(point->outHandle(), blended->outHandle(), w), false);
        }
    }
    return result;
}

// The path at a time inside the keyed range (keys in frame order, at least two).
EditablePath interpolate(const AnimationCurveBase::KeyframeList& keys, double t, bool cel, bool legacy) {
    // t lies within the keyed range give or take the epsilon, so its floor is a frame number.
    const double whole = std::floor(t);
    const auto frameOf = [](const NodeBase* key) { return double(curveattr::frameOf(key)); };
    if (cmp(t, whole) == 0) {
        const auto on = std::find_if(keys.begin(), keys.end(),
                                     [&](const NodeBase* key) { return frameOf(key) == whole; });
        if (on != keys.end())
            return keyOf(*on).pathValue;
    }
    const auto next =
        std::find_if(keys.begin(), keys.end(), [&](const NodeBase* key) { return frameOf(key) > whole; });
    const NodeBase* after = next != keys.end() ? *next : keys.back();
    const NodeBase* before = next == keys.begin() || next == keys.end() ? after : *std::prev(next);
    // Outside the keyframes there is no segment to blend: hold the end one rather than divide by zero.
    if (before == after || cel || keyOf(before).interpolation == KeyInterpolationType::Step)
        return keyOf(before).pathValue;
    return blendPaths(keyOf(before).pathValue, keyOf(after).pathValue, blendWeight(t, before, after, legacy));
}

// The five poses blended by the control values; empty when a pose has another contour count.
std::optional<EditablePath> blendRigPoses(const std::array<EditablePath, 5>& poses, num2<double> values) {
    const EditablePath& rest = poses[0];
    for (size_t k = 1; k < poses.size(); ++k) {
        if (poses[k].size() != rest.size())
            return std::nullopt;
    }
    // Pose 1 is x = -1, pose 2 x = +1, pose 3 y = +1 and pose 4 y = -1.
    const size_t xPose = values.x < 0 ? 1 : 2;
    const size_t yPose = values.y < 0 ? 4 : 3;
    const double xWeight = std::abs(values.x);
    const double yWeight = std::abs(values.y);
    const auto shifted = [&](const num2<double>& base, const num2<double>& xPart, const num2<double>& yPart) {
        const num2<double> dx = orrery::scaled(orrery::minus(xPart, base), xWeight);
        const num2<double> dy = orrery::scaled(orrery::minus(yPart, base), yWeight);
        return orrery::plus(orrery::plus(base, dx), dy);
    };
    EditablePath result;
    for (auto contour = rest.begin(); contour != rest.end(); ++contour) {
        const uint32_t uid = rest.contourUID(contour).value_or(0);
        std::array<const Contour*, 5> matches{&*contour};
        bool complete = true;
        for (size_t k = 1; k < poses.size(); ++k) {
            matches[k] = poses[k].contour(uid);
            complete = complete && matches[k] && matches[k]->size() == contour->size();
        }
        if (!complete)
            continue;
        Contour blended;
        blended.setClosed(contour->isClosed());
        for (auto point = contour->begin(); point != contour->end(); ++point) {
            const uint32_t pointUid = contour->pointUID(point).value_or(0);
            const Point* xMatch = matches[xPose]->point(pointUid);
            const Point* yMatch = matches[yPose]->point(pointUid);
            const bool allThere = std::all_of(matches.begin() + 1, matches.end(),
                                              [pointUid](const Contour* c) { return c->point(pointUid); });
            if (!allThere)
                continue;
            Point moved = *point;
            moved.setPosition(shifted(point->position(), xMatch->position(), yMatch->position()), false);
            moved.setInHandle(shifted(point->inHandle(), xMatch->inHandle(), yMatch->inHandle()), false);
            moved.setOutHandle(shifted(point->outHandle(), xMatch->outHandle(), yMatch->outHandle()), false);
            blended.addPoint(moved);
        }
        result.addContour(std::move(blended));
    }
    return result;
}

} // namespace

AnimationCurvePath::~AnimationCurvePath() = default;

void AnimationCurvePath::setup() {
    AnimationCurveBase::setup();
    setNodeOutput("out", &AnimationCurvePath::compute);
}

bool AnimationCurvePath::hasNumericKeys() const {
    return false;
}

Var AnimationCurvePath::remoteCompute(double time, SamplingMode mode, bool) {
    // Shared rather than held, so that the sampled path is not copied once more.
    return Var(std::make_shared<EditablePath>(sampleCurve(time, getPostInfinity(), getPreInfinity(), mode)));
}

void AnimationCurvePath::compute(Var& out, InputManager& in) {
    const auto post = CurveInfinityMethod(in.value<short>(in.internal(curveattr::postInfinity(this))));
    const auto pre = CurveInfinityMethod(in.value<short>(in.internal(curveattr::preInfinity(this))));
    double time = in.value<double>(in.internal(timeId(this)));
    const auto control = ControlType(in.value<int>(in.internal(curveattr::controlType(this))));
    const double percent = in.value<double>(in.internal(curveattr::percent(this)));
    Attribute* rigValues = in.internal(curveattr::rigControlValues(this));
    const auto values = in.value<num2<double>>(rigValues);
    const bool rigActive = in.value<bool>(in.external(rigValues, rigActiveId()));
    const double fraction = percent * 0.01;

    EditablePath result;
    if (control != RigControl) {
        const KeyframeList keys = currentLayerKeyframes();
        if (control == Percent && percent != -1.0 && !keys.empty()) {
            const double first = curveattr::frameOf(keys.front());
            const double last = curveattr::frameOf(keys.back());
            time = first + (last - first) * fraction;
        }
        result = sampleCurve(time, post, pre, SamplingMode(0));
    } else if (!hasControlLayer()) {
        result = EditablePath();
    } else if (!rigActive) {
        result = sampleCurve(time, post, pre, SamplingMode(0));
    } else {
        std::array<EditablePath, 5> poses;
        for (size_t frame = 0; frame < poses.size(); ++frame)
            poses[frame] = sampleCurve(double(frame), post, pre, SamplingMode(0));
        std::optional<EditablePath> blended = blendRigPoses(poses, values);
        // Poses that cannot be blended leave the output as it was.
        if (!blended)
            return;
        result = std::move(*blended);
    }
    out.set_value(std::move(result));
}

EditablePath AnimationCurvePath::sampleCurve(const double& time, const CurveInfinityMethod& postInfinity,
                                             const CurveInfinityMethod& preInfinity, SamplingMode) {
    EditablePath result;
    const Attribute* layers = getActiveAttribute(curveattr::animationLayers(this));
    if (!layers)
        return result;
    std::vector<std::string> ids;
    for (const Attribute* element : layers->getChildren()) {
        const NodeBase* layer = element->inputNode();
        ids.push_back(layer ? layer->getId() : "Default");
    }
    // Path layers are not combined: the last layer that has keyframes gives the path, and a layer
    // without keyframes does not empty the animation.
    for (const std::string& id : ids) {
        if (!layerKeyframes(id).empty())
            result = sampleLayer(time, postInfinity, preInfinity, id);
    }
    return result;
}

EditablePath AnimationCurvePath::sampleLayer(const double& time, const CurveInfinityMethod& postInfinity,
                                             const CurveInfinityMethod& preInfinity,
                                             const std::string& layerId) {
    const KeyframeList keys = layerKeyframes(layerId);
    const bool legacy = getAttr(legacyConstrainId(this)).as<bool>();
    if (keys.empty())
        return EditablePath();
    if (keys.size() == 1)
        return pathOf(keys.front());
    const double first = curveattr::frameOf(keys.front());
    const double last = curveattr::frameOf(keys.back());
    const double span = last - first;
    double t = time;
    // A time that is not a number holds the nearest keyframe: the last for +inf, else the first.
    if (!std::isfinite(t))
        return pathOf(t > 0 ? keys.back() : keys.front());
    // Oscillation lands on whole frames.
    const auto oscillate = [first, span](double d) {
        return std::trunc(std::abs(std::fmod(d + span, 2.0 * span) - span) + first);
    };
    const auto cycles = [](CurveInfinityMethod method) {
        return method == Cycle || method == CycleWithOffset;
    };
    // Without a span to repeat (all keyframes on one frame), and for infinities without a meaning for
    // paths, the end keyframe holds.
    if (cmp(t, last) > 0) {
        if (span > 0 && cycles(postInfinity)) {
            const double r = std::fmod(t - last, span);
            t = cmp(r, 0) == 0 ? last : first + r;
        } else if (span > 0 && postInfinity == Oscillate) {
            t = oscillate(t - first);
        } else {
            return pathOf(keys.back());
        }
    } else if (cmp(t, first) < 0) {
        if (span > 0 && cycles(preInfinity)) {
            const double r = std::fmod(first - t, span);
            t = r == 0 ? first : last - r;
        } else if (span > 0 && preInfinity == Oscillate) {
            t = oscillate(first - t);
        } else {
            return pathOf(keys.front());
        }
    }
    return interpolate(keys, t, getAttr(celAnimationId(this)).as<bool>(), legacy);
}

void AnimationCurvePath::resyncUIDs(bool fromFirst) {
    const Attribute* list = getActiveAttribute(curveattr::keyframes(this));
    if (!list)
        return;
    std::vector<NodeBase*> keys;
    for (const Attribute* element : list->getChildren()) {
        if (NodeBase* key = element->inputNode())
            keys.push_back(key);
    }
    if (keys.empty())
        return;
    std::vector<NodeBase*> byFrame = keys;
    std::stable_sort(byFrame.begin(), byFrame.end(), keyframeFrameLess);
    EditablePath reference = pathOf(fromFirst ? byFrame.front() : byFrame.back());
    for (NodeBase* key : keys) {
        // The records change in place, where the keyframe nodes store them.
        const Attribute* data = key->getNodeAttribute(curveattr::keyData());
        if (KeyData* record = data ? data->internalValue().as_ptr<KeyData>() : nullptr)
            record->pathValue.resyncUIDsWithPath(reference);
    }
    markOutdated("out", false);
}

bool keyframeFrameLess(const NodeBase* first, const NodeBase* second) {
    return orrery::curveattr::frameOf(first) < orrery::curveattr::frameOf(second);
}
