#include "core/nodes/distributions/CustomDistribution.h"

#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"

namespace distributions {

void custom::setup() {
    setNodeOutput("out", &custom::calcOut);
}

void custom::calcOut(Var& out, InputManager& manager) {
    static const int inputId = getAttrId(definition(), "input");
    manager.pullAttr(manager.internal(inputId), out);
}

} // namespace distributions
