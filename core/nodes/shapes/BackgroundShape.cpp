#include "core/nodes/shapes/BackgroundShape.h"

#include "core/geometry/PolyMesh.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/HeldValue.h"

#include <cstdint>

void backgroundShape::setup() {
    setNodeOutput("polyMesh", &backgroundShape::calcShape);
    ShapeNode::setup();
}

void backgroundShape::calcShape(Var& out, InputManager& in) {
    PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
    if (!mesh || !isUsed(in))
        return;
    static const struct {
        int resolution = orrery::attrIdOf("backgroundShape", "resolution");
        int shrink = orrery::attrIdOf("backgroundShape", "shrink");
    } id;
    const auto resolution = in.value<num2<int>>(in.internal(id.resolution));
    const auto shrink = in.value<num2<int>>(in.internal(id.shrink));
    mesh->clear();
    const double x = shrink.x + -double(resolution.x) * 0.5;
    const double y = shrink.y + -double(resolution.y) * 0.5;
    // In 64 bits: a margin of more than half the int range would overflow R - 2K.
    const double w = double(int64_t(resolution.x) - 2 * int64_t(shrink.x));
    const double h = double(int64_t(resolution.y) - 2 * int64_t(shrink.y));
    mesh->geometry()->addScreenRect(x, y, w, h);
    applyCommon(out, in);
}
