#include "core/nodes/shapes/ShapeOffset.h"

#include "core/geometry/Manipulator2D.h"
#include "core/geometry/PolyMesh.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"
#include "core/nodes/shapes/CustomShape.h"

void shapeOffset::setup() {
    setNodeOutput("polyMesh", &shapeOffset::calcShape);
}

void shapeOffset::calcShape(Var& out, InputManager& in) {
    if (!orrery::heldValue<PolyMesh>(out) || !isUsed(in))
        return;
    static const struct {
        int inputShape = orrery::attrIdOf("shapeOffset", "inputShape");
        int offsetPosition = orrery::attrIdOf("shapeOffset", "offsetPosition");
        int offsetRotation = orrery::attrIdOf("shapeOffset", "offsetRotation");
        int offsetScale = orrery::attrIdOf("shapeOffset", "offsetScale");
    } id;
    PolyMesh mesh = in.value<PolyMesh>(in.internal(id.inputShape));
    Manipulator2D offset;
    offset.setPosition(in.value<num2<double>>(in.internal(id.offsetPosition)))
        .setRotation(in.value<double>(in.internal(id.offsetRotation)))
        .setScale(in.value<num2<double>>(in.internal(id.offsetScale)));
    orrery::transformMeshGeometry(mesh, offset.convert());
    out.set_value<PolyMesh>(std::move(mesh));
    applyCommon(out, in);
}
