#include "core/nodes/behaviours/ColorMaterialNode.h"

#include "core/geometry/VectorFill.h"
#include "core/graph/InputManager.h"
#include "core/nodes/AttrIds.h"
#include "core/nodes/behaviours/MaterialLayers.h"

namespace {

struct Ids {
    int materialColor = orrery::attrIdOf("colorMaterial", "materialColor");
    int alpha = orrery::attrIdOf("colorMaterial", "alpha");
    int colorShaders = orrery::attrIdOf("colorMaterial", "colorShaders");
};

const Ids& ids() {
    static const Ids ids;
    return ids;
}

} // namespace

void ColorMaterialNode::setup() {
    setNodeOutput("out", &ColorMaterialNode::calcOut);
}

void ColorMaterialNode::calcOut(Var& out, InputManager& in) {
    VectorFill fill;
    fill.color = Color{0xff000000u};
    in.pull(in.internal(ids().materialColor), fill.color);
    fill.alpha = in.value<double>(in.internal(ids().alpha)) * 0.01;
    orrery::appendMaterialLayers(getActiveAttribute(ids().colorShaders), in, false, fill.shaders);
    out.set_value(std::move(fill));
}
