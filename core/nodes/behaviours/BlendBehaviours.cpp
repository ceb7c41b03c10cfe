#include "core/nodes/behaviours/BlendBehaviours.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/MakeGradientData.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Color.h"

#include <algorithm>

namespace {

struct Ids {
    int gradient = orrery::attrIdOf("colorBlend", "gradient");
    int useAlpha = orrery::attrIdOf("colorBlend", "useAlpha");
    int gradientMode = orrery::attrIdOf("colorBlend", "gradientMode");
    int strength = orrery::attrIdOf("behaviour", "strength");
    int firstValue = orrery::attrIdOf("valueBlend", "firstValue");
    int secondValue = orrery::attrIdOf("valueBlend", "secondValue");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void colorBlendBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &colorBlendBehaviour::calcOut);
    getNodeAttribute("out")->context().addContextRequests(
        {context::contextId<context::Index>(), context::contextId<context::Count>()});
    getNodeAttribute("out")->updateContextRequirements();
}

void colorBlendBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled() || out.type() != typeid(Color))
        return;
    const GradientData gradient = orrery::MakeGradientData(manager.internal(ids().gradient), manager);
    const bool useAlpha = pulled<bool>(manager, ids().useAlpha);
    const double strength = pulled<double>(manager, ids().strength) * 0.01;
    const short mode = pulled<short>(manager, ids().gradientMode);
    // Written so that a NaN strength stays NaN.
    const double s = strength < 0 ? 0.0 : strength > 1 ? 1.0 : strength;
    const double position = s * getFirstFalloff(out, manager);
    out.set_value(gradient.getValueAtPosition(position, useAlpha, mode));
}

void valueBlend::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &valueBlend::calcOut);
}

void valueBlend::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double first = pulled<double>(manager, ids().firstValue);
    const double second = pulled<double>(manager, ids().secondValue);
    const double x = pulled<double>(manager, ids().strength) * 0.01 * getFirstFalloff(out, manager);
    out.setFromDouble((1 - x) * first + x * second);
}
