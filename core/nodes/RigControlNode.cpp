#include "core/nodes/RigControlNode.h"

#include "core/graph/CompoundGraphSampler.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/values/Num.h"

#include <cmath>

namespace {

int rigControlAttrId(const char* id) {
    return getAttrId(requireDefinition_("rigControl"), id);
}

int amountId() {
    static const int id = rigControlAttrId("amount");
    return id;
}

int activeId() {
    static const int id = rigControlAttrId("active");
    return id;
}

int graphId() {
    static const int id = rigControlAttrId("graph");
    return id;
}

} // namespace

RigControlNode::~RigControlNode() = default;

void RigControlNode::setup() {
    setNodeOutput("out", &RigControlNode::calcOut);
}

void RigControlNode::calcOut(Var& out, InputManager& manager) {
    num2<double> value = manager.value<num2<double>>(manager.internal(amountId()));
    const bool active = manager.value<bool>(manager.internal(activeId()));
    Attribute* graphAttribute = getActiveAttribute(graphId());
    if (!active) {
        value = {-2.0, -2.0};
    } else if (graphAttribute) {
        const orrery::CompoundGraphSampler graph(graphAttribute, manager);
        // The graph shapes the size of each control value; the sign stays.
        for (double* component : {&value.x, &value.y}) {
            if (!graph.points.empty() && *component != 0.0) {
                const double shaped = graph.getValueAtPosition(std::abs(*component));
                *component = *component > 0.0 ? shaped : -shaped;
            }
        }
    }
    if (out.type() == typeid(num2<double>))
        out.set_value(value);
    else if (out.type() == typeid(num3<double>))
        out.set_value(num3<double>{value.x, value.y, 0.0});
}
