#include "core/script/nodes/JavaScriptShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"

void JavaScriptShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &JavaScriptShape::calcPolyMesh);
}

void JavaScriptShape::calcPolyMesh(Var& out, InputManager& manager) {
    static const int generator = getAttrId(requireDefinition_("javaScriptShape"), "generator");
    if (out.type() != typeid(PolyMesh) || !isUsed(manager))
        return;
    out.set_value(manager.value<PolyMesh>(manager.internal(generator)));
    applyCommon(out, manager);
}
