#include "core/nodes/behaviours/TargetBehaviours.h"

#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/ContextPosition.h"
#include "core/nodes/TransformNode.h"
#include "core/nodes/behaviours/Pulled.h"
#include "core/values/Num.h"

#include <algorithm>
#include <cmath>

namespace {

struct Ids {
    int strength = orrery::attrIdOf("behaviour", "strength");
    int lookAtOffset = orrery::attrIdOf("lookAt", "offset");
    int lookAtTarget = orrery::attrIdOf("lookAt", "target");
    int distanceOffset = orrery::attrIdOf("distance", "offset");
    int distanceTarget = orrery::attrIdOf("distance", "target");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

num2<double> position(InputManager& manager) {
    return evaluationPosition(manager).value_or(num2<double>{0, 0});
}

// The origin of the node mapped by its global transform, in single precision.
num2<double> placeOf(const NodeBase* node, InputManager& manager) {
    const SkPoint p = TransformNode::getGlobalTransform(node, manager).mapXY(0, 0);
    return {double(p.x()), double(p.y())};
}

// A change of the target's placement must reach the behaviour through its "target".
void listenToTarget(Attribute* attribute, const std::string& id) {
    if (attribute->getId() == id)
        attribute->port().addInternalInput("globalTransform");
}

} // namespace

void lookAtBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &lookAtBehaviour::calcOut);
}

void lookAtBehaviour::onIncomingConnection(Attribute* attribute) {
    BehaviourNode::onIncomingConnection(attribute);
    listenToTarget(attribute, "target");
}

void lookAtBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double strength = pulled<double>(manager, ids().strength);
    const double offset = pulled<double>(manager, ids().lookAtOffset);
    const double s = strength * 0.01 * getFirstFalloff(out, manager);
    const num2<double> p = position(manager);
    const bool number = out.type() == typeid(double);
    if (!number && out.type() != typeid(num3<double>))
        return;
    const Attribute* target = getActiveAttribute(ids().lookAtTarget);
    const num2<double> t = placeOf(target ? target->inputNode() : nullptr, manager);
    const double result = s * 57.2958 * std::atan2(p.y - t.y, p.x - t.x) + 90 + offset;
    if (number)
        out.set_value(result);
    else
        out.set_value(num3<double>{0, 0, result});
}

void distanceBehaviour::setup() {
    BehaviourNode::setup();
    setNodeOutput("out", &distanceBehaviour::calcOut);
}

void distanceBehaviour::onIncomingConnection(Attribute* attribute) {
    BehaviourNode::onIncomingConnection(attribute);
    if (attribute == getActiveAttribute(ids().distanceTarget))
        attribute->port().addInternalInput("globalTransform");
}

void distanceBehaviour::calcOut(Var& out, InputManager& manager) {
    using orrery::pulled;
    if (!isEnabled())
        return;
    const double offset = pulled<double>(manager, ids().distanceOffset);
    const double strength = pulled<double>(manager, ids().strength);
    const double s = strength * 0.01 * getFirstFalloff(out, manager);
    const num2<double> p = position(manager);
    const Attribute* target = getActiveAttribute(ids().distanceTarget);
    const NodeBase* node = target ? target->inputNode() : nullptr;
    const num2<double> t = node ? placeOf(node, manager) : num2<double>{0, 0};
    const double d = std::hypot(p.x - t.x, p.y - t.y);
    const double result = d * s + offset;
    // A result that is not a number counts as none.
    out.setFromDouble(result > 0 ? result : 0.0);
}
