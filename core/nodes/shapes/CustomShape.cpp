#include "core/nodes/shapes/CustomShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/graph/Attribute.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"

void customShape::onIncomingConnection(Attribute* attribute) {
    ShapeNode::onIncomingConnection(attribute);
}

void customShape::setup() {
    ShapeNode::setup();
    setNodeOutput("polyMesh", &customShape::calcShape);
}

void customShape::calcShape(Var& out, InputManager& in) {
    if (!orrery::heldValue<PolyMesh>(out) || !isUsed(in))
        return;
    static const struct {
        int inputShape = orrery::attrIdOf("customShape", "inputShape");
        int bakeTransform = orrery::attrIdOf("customShape", "bakeTransform");
    } id;
    const bool bake = in.value<bool>(in.internal(id.bakeTransform));
    Attribute* input = getActiveAttribute(id.inputShape);
    NodeBase* source = input ? input->inputNode() : nullptr;
    PolyMesh mesh = in.value<PolyMesh>(in.internal(id.inputShape));
    if (bake && dynamic_cast<ShapeNode*>(source)) {
        if (auto* other = dynamic_cast<customShape*>(source)) {
            Attribute* otherInput = other->getActiveAttribute(id.inputShape);
            source = otherInput ? otherInput->inputNode() : nullptr;
        }
        const SkMatrix m =
            source ? TransformNode::getCommonTransform(source, in.explicitParentNode(), in) : SkMatrix();
        orrery::transformMeshGeometry(mesh, m);
    }
    out.set_value<PolyMesh>(std::move(mesh));
    applyCommon(out, in);
}

namespace orrery {

void transformMeshGeometry(PolyMesh& mesh, const SkMatrix& m) {
    for (PolyMesh& child : mesh.submeshes)
        transformMeshGeometry(child, m);
    mesh.geometry()->transform(m);
}

} // namespace orrery
