#include "core/nodes/AnimationCurveNode.h"

#include "core/graph/Attribute.h"
#include "core/graph/CurveAttributes.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/util/KeyData.h"

#include <cmath>
#include <cstdint>

namespace curveattr = orrery::curveattr;

namespace {

struct Ids {
    int time = orrery::attrIdOf("animationCurve", "time");
    int offset = orrery::attrIdOf("animationCurve", "offset");
    int dataType = orrery::attrIdOf("animationCurve", "dataType");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

int rigActiveId() {
    static const int id = orrery::attrIdOf("rigControl", "active");
    return id;
}

// The "active" switch of the rig control feeding the curve; a node without one counts as inactive.
Attribute* rigActiveAttribute(const NodeBase* rig) {
    Attribute* active = rig ? rig->getActiveAttribute(rigActiveId()) : nullptr;
    return active && active->getId() == "active" ? active : nullptr;
}

} // namespace

AnimationCurveNode::~AnimationCurveNode() = default;

void AnimationCurveNode::setup() {
    AnimationCurveBase::setup();
    setNodeOutput("out", &AnimationCurveNode::compute);
}

bool AnimationCurveNode::hasNumericKeys() const {
    return true;
}

double AnimationCurveNode::percentTime(double time, double percent, const NodeBase* layer) {
    const KeyframeList keys = layerKeyframes(layer ? layer->getId() : "Default");
    if (percent == -0.01 || keys.empty())
        return time;
    const std::int64_t first = curveattr::frameOf(keys.front());
    const std::int64_t last = curveattr::frameOf(keys.back());
    return double(first) + double(last - first) * percent;
}

void AnimationCurveNode::compute(Var& out, InputManager& manager) {
    const Ids& id = ids();
    const auto pulled = [&](int attribute) { return getActiveAttribute(attribute); };
    const auto postInfinity =
        CurveInfinityMethod(manager.value<short>(pulled(curveattr::postInfinity(this))));
    const auto preInfinity = CurveInfinityMethod(manager.value<short>(pulled(curveattr::preInfinity(this))));
    const auto type = CurveType(manager.value<short>(pulled(id.dataType)));
    double time = manager.value<double>(pulled(id.time));
    const double offset = manager.value<double>(pulled(id.offset));
    const int control = manager.value<int>(pulled(curveattr::controlType(this)));
    const double percent = manager.value<double>(pulled(curveattr::percent(this))) * 0.01;
    Attribute* rigValues = pulled(curveattr::rigControlValues(this));
    const auto rig = manager.value<num2<double>>(rigValues);
    Attribute* active = rigValues ? rigActiveAttribute(rigValues->inputNode()) : nullptr;
    const bool rigActive = active && manager.value<bool>(active);
    double value = 0.0;
    if (control == RigControl) {
        if (hasControlLayer()) {
            value = rigActive ? sampleForRigControl(postInfinity, preInfinity, type, rig)
                              : sampleCurve(time, postInfinity, preInfinity, type, SamplingMode(2));
        }
    } else {
        // Asking for the current layer gives an empty layer list its first entry.
        const NodeBase* layer = currentLayer();
        if (control == Percent)
            time = percentTime(time, percent, layer);
        value = sampleCurve(time, postInfinity, preInfinity, type, SamplingMode(0));
    }
    value += offset;
    if (out.type() == typeid(bool))
        out.set_value(value >= 1.0);
    else
        out.set_value(value);
}

Var AnimationCurveNode::remoteCompute(double time, SamplingMode mode, bool addOffset) {
    const CurveInfinityMethod postInfinity = getPostInfinity();
    const CurveInfinityMethod preInfinity = getPreInfinity();
    const CurveType type = getDataType();
    const Attribute* rigValues = getActiveAttribute(curveattr::rigControlValues(this));
    const NodeBase* rig = rigValues ? rigValues->inputNode() : nullptr;
    if (Attribute* active = rigActiveAttribute(rig); active && active->getValue().as<bool>())
        return Var(sampleForRigControl(postInfinity, preInfinity, type,
                                       getAttr(curveattr::rigControlValues(this)).as<num2<double>>()));
    if (!rig && controlType() == Percent)
        time = percentTime(time, getAttr(curveattr::percent(this)).as<double>() * 0.01, currentLayer());
    const double offset = addOffset ? getAttr(ids().offset).as<double>() : 0.0;
    return Var(sampleCurve(time, postInfinity, preInfinity, type, mode) + offset);
}

double AnimationCurveNode::sampleForRigControl(const CurveInfinityMethod& postInfinity,
                                               const CurveInfinityMethod& preInfinity, const CurveType& type,
                                               const num2<double>& rigValues) {
    double poses[5];
    for (int frame = 0; frame < 5; ++frame)
        poses[frame] = sampleCurve(frame, postInfinity, preInfinity, type, SamplingMode(2));
    const double rest = poses[0];
    const double x = rigValues.x < 0 ? poses[1] : poses[2];
    const double y = rigValues.y > 0 ? poses[3] : poses[4];
    const double wx = std::abs(rigValues.x);
    const double wy = std::abs(rigValues.y);
    return (x * wx + rest * (1.0 - wx)) + (y * wy + rest * (1.0 - wy)) - rest;
}

void AnimationCurveNode::setCurveType(CurveType type) {
    setAttr("dataType", Var(int(type)));
}

AnimationCurveNode::CurveType AnimationCurveNode::getDataType() const {
    return CurveType(getAttr(ids().dataType).as<short>());
}

void AnimationCurveNode::offsetKeyframeValues(double delta) {
    const Attribute* keyframes = getActiveAttribute(curveattr::keyframes(this));
    if (!keyframes)
        return;
    for (const Attribute* element : keyframes->getChildren()) {
        NodeBase* keyframe = element->inputNode();
        if (!keyframe)
            continue;
        KeyData key = keyframe->getAttr(curveattr::keyData()).as<KeyData>();
        key.numValue += delta;
        keyframe->setAttr("data", Var(key));
    }
}
