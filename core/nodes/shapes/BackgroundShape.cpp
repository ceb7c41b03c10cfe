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
    static const struct {
        int resolution = orrery::attrIdOf("backgroundShape", "resolution");
        int shrink = orrery::attrIdOf("backgroundShape", "shrink");
    } id;
    orrery::calcMarginRect(*this, out, in, id.resolution, id.shrink);
}

namespace orrery {

void calcMarginRect(ShapeNode& node, Var& out, InputManager& in, int resolutionId, int shrinkId) {
    PolyMesh* mesh = heldValue<PolyMesh>(out);
    if (!mesh || !node.isUsed(in))
        return;
    // Pulling the resolution computes it first where it is an output.
    const auto resolution = in.value<num2<int>>(in.internal(resolutionId));
    const auto shrink = in.value<num2<int>>(in.internal(shrinkId));
    mesh->clear();
    const double x = shrink.x + -double(resolution.x) * 0.5;
    const double y = shrink.y + -double(resolution.y) * 0.5;
    // In 64 bits: a margin of more than half the int range would overflow R - 2K.
    const double w = double(int64_t(resolution.x) - 2 * int64_t(shrink.x));
    const double h = double(int64_t(resolution.y) - 2 * int64_t(shrink.y));
    mesh->geometry()->addScreenRect(x, y, w, h);
    node.applyCommon(out, in);
}

} // namespace orrery
