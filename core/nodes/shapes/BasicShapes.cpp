#include "core/nodes/shapes/BasicShapes.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"

namespace {

struct HostIds {
    int out;
    int generator;
};

void pullGenerator(ShapeNode& host, const HostIds& id, Var& out, InputManager& in) {
    if (!orrery::heldValue<PolyMesh>(out) || !host.isUsed(in))
        return;
    in.pullAttr(in.external(in.internal(id.generator), id.out), out);
    host.applyCommon(out, in);
}

// A change of the generator's geometry marks the host's "generator" input, and through it "polyMesh".
void followGenerator(NodeBase& host, Attribute* attribute) {
    if (attribute->topmost() == host.getNodeAttribute("generator"))
        attribute->port().addInternalInput("out");
}

} // namespace

void basicShapes::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    followGenerator(*this, attribute);
}

void basicShapes::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &basicShapes::calcShape);
}

void basicShapes::calcShape(Var& out, InputManager& in) {
    static const HostIds ids{orrery::attrIdOf("primitive", "out"),
                             orrery::attrIdOf("basicShape", "generator")};
    pullGenerator(*this, ids, out, in);
}

void basicLine::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
    followGenerator(*this, attribute);
}

void basicLine::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &basicLine::calcShape);
}

void basicLine::calcShape(Var& out, InputManager& in) {
    static const HostIds ids{orrery::attrIdOf("lineGenerator", "out"),
                             orrery::attrIdOf("basicLine", "generator")};
    pullGenerator(*this, ids, out, in);
}
