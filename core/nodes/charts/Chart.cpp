#include "core/nodes/charts/Chart.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeClassRegistry.h"
#include "core/nodes/HeldValue.h"

void Chart::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    if (attribute->topmost() == getNodeAttribute("generator"))
        attribute->port().addInternalInput("out");
}

void Chart::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &Chart::calcMesh);
}

void Chart::calcMesh(Var& out, InputManager& manager) {
    static const int outId = getAttrId(requireDefinition_("chartEngine"), "out");
    static const int generatorId = getAttrId(definition(), "generator");
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(manager))
        return;
    mesh->clear();
    manager.pullAttr(manager.external(manager.internal(generatorId), outId), out);
    applyCommon(out, manager);
}

void LineChart::setup() {
    setNodeOutput("out", &LineChart::computePath);
}

// Line charts have no geometry of their own: the mesh handed in goes out unchanged.
void LineChart::computePath(Var&, InputManager&) {}
