#include "core/nodes/VisibilityCurve.h"

#include "core/graph/Attribute.h"
#include "core/graph/CurveAttributes.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/util/KeyData.h"
#include "core/values/Num.h"

namespace curveattr = orrery::curveattr;

namespace {

int timeId() {
    static const int id = orrery::attrIdOf("visibilityCurve", "time");
    return id;
}

} // namespace

VisibilityCurve::~VisibilityCurve() = default;

void VisibilityCurve::setup() {
    AnimationCurveBase::setup();
    setNodeOutput("out", &VisibilityCurve::compute);
    setNodeOutput("range", &VisibilityCurve::computeRange);
}

bool VisibilityCurve::hasNumericKeys() const {
    return true;
}

Var VisibilityCurve::remoteCompute(double time, SamplingMode, bool) {
    return Var(sampleCurve(time));
}

void VisibilityCurve::compute(Var& out, InputManager& manager) {
    if (out.type() == typeid(bool))
        out.set_value(sampleCurve(manager.value<double>(getActiveAttribute(timeId()))));
}

void VisibilityCurve::computeRange(Var& out, InputManager&) {
    auto* range = orrery::heldValue<num2<int>>(out);
    const KeyframeList keys = layerKeyframes("Default");
    if (range && keys.size() >= 2)
        *range = {curveattr::frameOf(keys.front()), curveattr::frameOf(keys.back())};
}

bool VisibilityCurve::sampleCurve(const double& time) {
    double sum = 0.0;
    const KeyframeList keys = layerKeyframes("Default");
    for (const NodeBase* key : keys) {
        if (double(curveattr::frameOf(key)) > time)
            break;
        if (const KeyData* data = curveattr::keyDataOf(key))
            sum += data->numValue;
    }
    return sum > 0.001;
}

bool VisibilityCurve::sampleCurveUsingInternalTime() {
    return sampleCurve(getAttr(timeId()).as<double>());
}

std::list<std::pair<NodeBase*, NodeBase*>> VisibilityCurve::pairedKeyframes() {
    std::list<std::pair<NodeBase*, NodeBase*>> pairs;
    const Attribute* keyframes = getActiveAttribute(curveattr::keyframes(this));
    if (!keyframes || keyframes->getChildren().size() % 2 != 0)
        return pairs;
    const std::vector<Attribute*>& entries = keyframes->getChildren();
    for (size_t i = 0; i + 1 < entries.size(); i += 2) {
        NodeBase* a = entries[i]->inputNode();
        NodeBase* b = entries[i + 1]->inputNode();
        if (!a || !b)
            continue;
        if (curveattr::frameOf(a) < curveattr::frameOf(b))
            pairs.emplace_back(a, b);
        else
            pairs.emplace_back(b, a);
    }
    pairs.sort([](const auto& left, const auto& right) {
        return curveattr::frameOf(left.first) < curveattr::frameOf(right.first);
    });
    return pairs;
}
