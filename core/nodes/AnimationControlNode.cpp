#include "core/nodes/AnimationControlNode.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"

namespace {

int controlAttrId(const char* id) {
    return getAttrId(requireDefinition_("animationControl"), id);
}

int amountId() {
    static const int id = controlAttrId("amount");
    return id;
}

int activeId() {
    static const int id = controlAttrId("active");
    return id;
}

} // namespace

void AnimationControlNode::setup() {
    setNodeOutput("out", &AnimationControlNode::calcOut);
}

void AnimationControlNode::calcOut(Var& out, InputManager& manager) {
    const double amount = manager.value<double>(manager.internal(amountId()));
    const bool active = manager.value<bool>(manager.internal(activeId()));
    out.set_value<double>(active ? amount : -1.0);
}
